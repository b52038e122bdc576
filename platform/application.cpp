/*
 * Sets up the application object: its title comes from the program's path, its number separators
 * follow the system's locale, and exceptions passed to it end in an error box. A pointer to the
 * live object lets other code find the title, which is worked out from the path again when there
 * is no such object.
 */
#include "platform/application.h"

#include <QEvent>
#include <QIcon>
#include <QLocale>
#include <exception>

#include "platform/decimal_separator.h"
#include "platform/errors.h"
#include "platform/message_box.h"
#include "platform/program_icon.h"

namespace {

TApplication* g_instance = nullptr;

}  // namespace

QString ApplicationTitle(const QString& programFilePath) {
    QString name = programFilePath;
    const qsizetype slash = qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    // The first dot ends the name, not the last: "/opt/LAB.v2.exe" gives "LAB", and the last line
    // makes it "Lab".
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    return name.left(1) + name.mid(1).toLower();
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    g_instance = this;
    title_ = ApplicationTitle(applicationFilePath());
    setApplicationName(title_);
    setWindowIcon(ProgramIcon());
    TakeSeparatorsFrom(QLocale::system());
}

TApplication::~TApplication() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

TApplication* TApplication::Instance() {
    return g_instance;
}

QString CurrentApplicationTitle() {
    if (TApplication* app = TApplication::Instance()) {
        return app->Title();
    }
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

// Call it only from inside a catch block: the bare throw raises the current exception again to
// sort it by type, and with none being handled it terminates the program.
void TApplication::HandleCurrentException() {
    QString message;
    try {
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    ShowErrorBox(message);
}

bool TApplication::event(QEvent* e) {
    if (e->type() == QEvent::LocaleChange) {
        TakeSeparatorsFrom(QLocale::system());
    }
    return QApplication::event(e);
}
