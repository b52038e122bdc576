// Draws the window for the help page "Окно программы": the window after one
// run of the default settings (messages off, the error box that ends the run
// dismissed), its parts numbered as the page explains them. Made at build
// time from the window itself, so that the picture cannot drift from it.
//   make_help_picture ru|en OUTPUT.png
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>

#include "core/settings.h"
#include "core/translations.h"
#include "widgets/application.h"
#include "widgets/chart.h"
#include "widgets/fonts.h"
#include "widgets/string_grid.h"
#include "window/main_form.h"

namespace {

// A white disc with a dark red ring and the part's number, its centre at `at`.
void DrawNumber(QPainter& p, QPoint at, int number) {
    const int r = 13;
    const QRect disc(at.x() - r, at.y() - r, 2 * r, 2 * r);
    p.setPen(QPen(QColor(160, 0, 0), 3));
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    p.setPen(QColor(160, 0, 0));
    p.setFont(LayoutFont(QStringLiteral("Arial"), 16, true));
    p.drawText(disc, Qt::AlignCenter, QString::number(number));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help_picture ru|en OUTPUT.png\n");
        return 2;
    }
    const std::optional<Language> language = LanguageByName(QString::fromLatin1(argv[1]));
    if (!language) {
        std::fprintf(stderr, "make_help_picture: no language '%s'\n", argv[1]);
        return 2;
    }
    // A desktop's screen, on which the window as built fits (on a smaller
    // one the window fits its controls to the screen).
    QTemporaryFile screens;
    if (!screens.open() ||
        screens.write(R"({"windowFrameMargins": true, "screens": [{"name": "Desktop", "x": 0,
            "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,
            "dpr": 1}]})") < 0 ||
        !screens.flush()) {
        std::fprintf(stderr, "make_help_picture: cannot write the screen's description\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    int appArgc = 1;
    TApplication app(appArgc, argv);
    // The numbers as a user of the language sees them.
    QLocale::setDefault(*language == Language::Russian
                            ? QLocale(QLocale::Russian, QLocale::Russia)
                            : QLocale(QLocale::English, QLocale::UnitedStates));
    InstallTranslations(*language);
    TForm1 form;
    form.show();
    form.CheckBox1->setChecked(false);
    // The run ends in the division by zero; its error box is closed as it opens.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->done(0);
        }
    });
    closer.start(5);
    form.Button1->click();
    closer.stop();
    form.StringGrid1->setFocus();
    QCoreApplication::sendPostedEvents();
    QImage picture = form.grab().toImage();

    // The parts in the order the page describes them; each number stands
    // beside its part, where it hides nothing: right of the tables, the edits
    // and the button, left of the check box and the charts.
    struct Part {
        const QWidget* widget;
        bool right;
    };
    const Part parts[] = {
        {form.StringGrid1, true}, {form.StringGrid2, true}, {form.Edit1, true},
        {form.Edit4, true},       {form.Button1, true},     {form.CheckBox1, false},
        {form.Chart1, false},     {form.Chart2, false},     {form.Chart3, false}};
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    int number = 0;
    for (const Part& part : parts) {
        const QPoint corner = part.widget->mapTo(&form, QPoint(0, 0));
        const int x = part.right ? corner.x() + part.widget->width() + 16 : corner.x() - 16;
        DrawNumber(p, QPoint(x, corner.y() + 14), ++number);
    }
    p.end();
    return picture.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
