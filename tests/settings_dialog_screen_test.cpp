// The settings dialog on a 1024×768 screen, the smallest it is made for (the
// offscreen platform's screen set by tests/data/screen_1024x768.json): in
// either language every row shows at once, without a scroll bar, and no line
// is clipped.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "core/presenter_scale.h"
#include "core/settings.h"
#include "core/translations.h"
#include "tests/show_window.h"
#include "widgets/fonts.h"
#include "window/settings_dialog.h"

namespace {

TEST(SettingsDialogScreen, EveryRowShowsOn1024x768) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    for (const auto& [language, title] : {std::pair{Language::English, "Run settings"},
                                          std::pair{Language::Russian, "Настройки прогона"}}) {
        SCOPED_TRACE(title);
        InstallTranslations(language);
        SettingsDialog dialog(RunSettings{});
        ASSERT_TRUE(ShowAndActivate(&dialog));
        ASSERT_EQ(dialog.windowTitle(), QString::fromUtf8(title));
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(dialog.frameGeometry()))
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
        const auto* scroll = dialog.findChild<QScrollArea*>("SettingsRows");
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height());
        int wrapped = 0;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isVisible()) {
                continue;
            }
            if (label->wordWrap()) {
                ++wrapped;
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        EXPECT_GE(wrapped, 24);  // a caption and a help line per setting
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) {
                continue;  // the tab bar's scroll arrows, not needed
            }
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
}

// At 300 % of the presenter scale (fonts three times as large) the dialog still
// stands on the screen: its rows wrap to its width and scroll only downwards,
// and every button is whole inside it.
TEST(SettingsDialogScreen, EveryButtonShowsAt300Percent) {
    InstallTranslations(Language::Russian);
    const QFont base = QApplication::font();
    QFont large = base;
    large.setPointSizeF(base.pointSizeF() * 3);
    QApplication::setFont(large);
    {
        SettingsDialog dialog(RunSettings{}, nullptr, 3.0);
        ASSERT_TRUE(ShowAndActivate(&dialog));
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(dialog.frameGeometry()))
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
        const auto* scroll = dialog.findChild<QScrollArea*>("SettingsRows");
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !scroll->isAncestorOf(button)) {
                const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
                EXPECT_TRUE(dialog.rect().contains(inDialog)) << button->text().toStdString();
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->text().toStdString();
            }
        }
    }
    QApplication::setFont(base);
}

// With the line that refuses a run too large shown, and at every step of the
// presenter scale, every line of the rows stands whole: no two of them
// overlap, a wrapped line has all the height its text needs, and every line
// lies within the width of the view, so that nothing runs off its right edge.
TEST(SettingsDialogScreen, EveryLineWholeAtEveryScaleWithTheRunSizeLine) {
    InstallTranslations(Language::Russian);
    const QFont base = QApplication::font();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int step : kPresenterScaleSteps) {
        SCOPED_TRACE(step);
        const double s = step / 100.0;
        QApplication::setFont(step == 100 ? base : ScaledFont(base, s));
        SettingsDialog dialog(RunSettings{}, nullptr, s);
        ASSERT_TRUE(ShowAndActivate(&dialog));
        dialog.Field(QStringLiteral("time-limit"))->setText(QStringLiteral("1000000"));
        const auto* runSize = dialog.findChild<QLabel*>(QStringLiteral("RunSizeError"));
        ASSERT_NE(runSize, nullptr);
        ASSERT_TRUE(runSize->isVisible());
        // The line names the settings as the dialog does, not by their options.
        EXPECT_FALSE(runSize->text().contains(QStringLiteral("--")))
            << runSize->text().toStdString();
        EXPECT_TRUE(
            runSize->text().contains(SettingCaption(*FindSetting(QStringLiteral("time-limit")))));
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(screen.contains(dialog.frameGeometry()));
        const auto* scroll = dialog.findChild<QScrollArea*>("SettingsRows");
        ASSERT_NE(scroll, nullptr);
        const QWidget* rows = scroll->widget();
        QList<QPair<QRect, QString>> lines;
        for (const QWidget* w : rows->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(w);
            if (!w->isVisible() ||
                (label == nullptr && qobject_cast<const QLineEdit*>(w) == nullptr)) {
                continue;
            }
            const QString name = label != nullptr ? label->text() : w->objectName();
            const QRect r(w->mapTo(rows, QPoint(0, 0)), w->size());
            if (label != nullptr && label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << name.toStdString();
            }
            EXPECT_LE(r.right(), scroll->viewport()->width()) << name.toStdString();
            for (const auto& [other, otherName] : lines) {
                EXPECT_FALSE(r.intersects(other))
                    << name.toStdString() << " over " << otherName.toStdString();
            }
            lines.append({r, name});
        }
        EXPECT_GE(lines.size(), 36);
    }
    QApplication::setFont(base);
}

}  // namespace
