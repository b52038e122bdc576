// The window as a user meets it: the default look against reference pictures
// (before and after one run), the Tab order from key to key, and where the
// boxes put their OK button and whose window they belong to.
#include <gtest/gtest.h>

#include <QLocale>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/number_text.h"
#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "widgets/message_box.h"
#include "window/main_form.h"

namespace {

// The reference pictures lie in data/ beside this file.
QString ReferencePath(const char* name) {
    const QString here = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath();
    return QDir(here).filePath(QStringLiteral("data/") + QString::fromLatin1(name));
}

// The share of pixels whose colour differs by more than a text edge's
// antialiasing would make it differ; different sizes differ everywhere.
double DifferingShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 1.0;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                    std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (d > 48) {
                ++differing;
            }
        }
    }
    return double(differing) / (double(x.width()) * x.height());
}

class WindowLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        form.reset(new TForm1());
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }

    // The window as painted once the posted chart updates have been drawn.
    QImage Picture() {
        QCoreApplication::sendPostedEvents();
        return form->grab().toImage();
    }

    // Compares with the reference; EXTREMUM_WRITE_REFERENCE=1 writes it instead.
    void ExpectLooksLike(const char* name) {
        const QImage now = Picture();
        const QString path = ReferencePath(name);
        if (qEnvironmentVariableIntValue("EXTREMUM_WRITE_REFERENCE") == 1) {
            ASSERT_TRUE(now.save(path));
            return;
        }
        const QImage reference(path);
        ASSERT_FALSE(reference.isNull()) << path.toStdString();
        const double share = DifferingShare(now, reference);
        EXPECT_LT(share, 0.002) << name << ": " << share * 100 << "% of the pixels differ";
        if (share >= 0.002) {
            now.save(QDir::temp().filePath(QString::fromLatin1(name)));
        }
    }

    std::unique_ptr<TForm1> form;
};

// No new control, legend, menu or overlay shows by default, before or after a run.
TEST_F(WindowLookTest, DefaultWindowLooksAsBefore) {
    ExpectLooksLike("default_window.png");
    form->CheckBox1->setChecked(false);
    BoxWatcher watcher;  // the error box that ends the run
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_FALSE(watcher.stuck);
    form->StringGrid1->setFocus();
    ExpectLooksLike("window_after_run.png");
}

// The window's charts keep their legend of the points' values and no axis
// titles; their pictures for the reports name the line and title the axes.
TEST_F(WindowLookTest, ChartPicturesNameTheirLinesTheWindowKeepsItsLegend) {
    form->CheckBox1->setChecked(false);
    BoxWatcher watcher;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    struct Expected {
        TChart* chart;
        const char* name;
        const char* x;
        const char* y;
    };
    const Expected charts[] = {{form->Chart1, "q, замеры", "x", "q"},
                               {form->Chart2, "q", "t", "q"},
                               {form->Chart3, "x", "t", "x"}};
    for (const Expected& e : charts) {
        SCOPED_TRACE(e.chart->objectName().toStdString());
        ASSERT_GT(e.chart->Series(0)->Count(), 0);
        const QStringList shown = e.chart->LegendTexts();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.front(), e.chart->ValueText(e.chart->Series(0)->YValue(0)));
        EXPECT_TRUE(e.chart->ShownLabels().xTitle.isEmpty());
        const TChart::RunOnly picture(e.chart);
        EXPECT_EQ(e.chart->LegendTexts(), QStringList{QString::fromUtf8(e.name)});
        EXPECT_EQ(e.chart->ShownLabels().xTitle, QString::fromUtf8(e.x));
        EXPECT_EQ(e.chart->ShownLabels().yTitle, QString::fromUtf8(e.y));
    }
    for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
        EXPECT_TRUE(chart->ShownLabels().yTitle.isEmpty());  // the window's own again
    }
}

}  // namespace

namespace {

// Tab and Shift+Tab as a user presses them, from the sample table around.
TEST_F(WindowLookTest, TabOrderHasOnlyTheControls) {
    struct Step {
        Qt::KeyboardModifiers modifiers;
        const char* lands;
    };
    const Step steps[] = {
        {Qt::NoModifier, "Button1"},      {Qt::NoModifier, "StringGrid2"},
        {Qt::NoModifier, "Edit1"},        {Qt::NoModifier, "Edit2"},
        {Qt::NoModifier, "Edit3"},        {Qt::NoModifier, "Edit4"},
        {Qt::NoModifier, "CheckBox1"},    {Qt::NoModifier, "StringGrid1"},  // no stop between
        {Qt::ShiftModifier, "CheckBox1"}, {Qt::ShiftModifier, "Edit4"},
        {Qt::NoModifier, "CheckBox1"},    {Qt::NoModifier, "StringGrid1"},
    };
    ASSERT_EQ(QApplication::focusWidget(), form->StringGrid1);
    for (const Step& step : steps) {
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab, step.modifiers);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << step.lands;
        EXPECT_EQ(focus->objectName().toStdString(), step.lands);
    }
    EXPECT_EQ(form->focusPolicy(), Qt::NoFocus);
    for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
        EXPECT_EQ(chart->focusPolicy(), Qt::NoFocus);
    }
}

// The three boxes of the default run: OK centred under the text, the box owned
// by the main window, so that a window manager keeps them together.
TEST_F(WindowLookTest, BoxesCentreOkAndBelongToTheWindow) {
    struct Seen {
        QString text;
        int okOffset;  // OK's centre less the box's centre, in pixels
        bool owned;
    };
    QList<Seen> seen;
    BoxWatcher watcher;
    watcher.onBox = [&](const SeenBox& b) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* ok = box->buttons().value(0);
        ASSERT_NE(ok, nullptr);
        const QPoint centre = ok->mapTo(box, ok->rect().center());
        seen.append({b.text, centre.x() - box->width() / 2,
                     box->parentWidget() == form.get() && box->windowHandle() &&
                         box->windowHandle()->transientParent() == form->windowHandle()});
    };
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_FALSE(watcher.stuck);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[0].text.startsWith("DETERM"));
    EXPECT_TRUE(seen[1].text.startsWith("См. результат"));
    EXPECT_EQ(seen[2].text, "Floating point division by zero.");
    for (const Seen& s : seen) {
        EXPECT_LE(std::abs(s.okOffset), 2) << s.text.toStdString();
        EXPECT_TRUE(s.owned) << s.text.toStdString();
    }
}

}  // namespace
