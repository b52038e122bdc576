/*
 * Sets up application-wide state at construction, keeps the number format in step with the locale,
 * and turns an exception in flight into error box text.
 */
#include "widgets/application.h"

#include <QEvent>
#include <QIcon>
#include <QLocale>
#include <exception>

#include "core/errors.h"
#include "core/number_text.h"
#include "widgets/message_box.h"
#include "widgets/program_icon.h"

namespace {

TApplication* g_instance = nullptr;

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    g_instance = this;
    title_ = ApplicationTitle(applicationFilePath());
    setApplicationName(title_);
    setWindowIcon(ProgramIcon());
    SetUserNumberFormat(NumberFormat::FromLocale(QLocale()));
}

TApplication::~TApplication() {
    // An object that is no longer the registered one leaves the pointer alone.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

TApplication* TApplication::Instance() {
    return g_instance;
}

void TApplication::HandleCurrentException(QWidget* owner) {
    QString message;
    try {
        // Rethrowing lets the clauses below sort the exception by type; with none being handled,
        // this ends in std::terminate.
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = tr("Unknown error");
    }
    ShowErrorBox(message, owner);
}

bool TApplication::event(QEvent* e) {
    if (e->type() == QEvent::LocaleChange) {
        // Set before the base class handles the event, so whatever that triggers already finds the
        // new format.
        SetUserNumberFormat(NumberFormat::FromLocale(QLocale()));
    }
    return QApplication::event(e);
}
