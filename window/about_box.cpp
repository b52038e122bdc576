/*
 * Makes the menu action that opens a modal box with the program's name, version and licence.
 * Triggering it runs AboutBox::Show() inside Guarded(), so an error while the box is built or open
 * does not unwind into Qt's event loop.
 */
#include "window/about_box.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/handler.h"

namespace {

class AboutBox {
    Q_DECLARE_TR_FUNCTIONS(AboutBox)
  public:
    static QString Text() {
        // The arg() with several strings fills the markers in one pass, so a "%1" inside an
        // inserted text stays as it is.
        return QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p><p>%4</p>")
            .arg(tr("Поиск экстремума"), tr("Версия %1").arg(QStringLiteral(EXTREMUM_VERSION)),
                 tr("Учебная программа по теории управления: поиск экстремума на модели "
                    "объекта по параболе, подобранной методом наименьших квадратов."),
                 tr("Свободная программа под лицензией GNU GPL версии 3 или любой более "
                    "поздней (GPL-3.0-or-later), без каких-либо гарантий. Текст лицензии: "
                    "%1; авторские права и условия: %2.")
                     .arg(QStringLiteral(EXTREMUM_LICENSE_TEXT),
                          QStringLiteral(EXTREMUM_COPYRIGHT_FILE)));
    }

    static void Show(QWidget* window) {
        QMessageBox box(window);
        box.setObjectName(QStringLiteral("AboutBox"));
        box.setWindowTitle(tr("О программе"));
        box.setTextFormat(Qt::RichText);
        box.setText(Text());
        box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
        QPushButton* aboutQt = box.addButton(tr("О Qt"), QMessageBox::ActionRole);
        aboutQt->setObjectName(QStringLiteral("AboutQt"));
        box.addButton(QMessageBox::Ok);
        // Qt's own box opens over this one, which stays until it is closed.
        aboutQt->disconnect();
        QObject::connect(aboutQt, &QPushButton::clicked, &box,
                         [&box] { QMessageBox::aboutQt(&box); });
        box.exec();
    }
};

}  // namespace

QAction* NewAboutAction(QWidget* window) {
    auto* about = new QAction(AboutBox::tr("О программе…"), window);
    about->setObjectName(QStringLiteral("About"));
    // With `window` as context the connection ends when it is destroyed, so the captured pointer
    // is not used afterwards.
    QObject::connect(about, &QAction::triggered, window,
                     [window] { Guarded([window] { AboutBox::Show(window); }); });
    return about;
}
