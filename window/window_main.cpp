// The window module's entry: the display check, the application object, the
// window, the event loop.
#include "core/settings.h"
#include "core/translations.h"
#include "widgets/application.h"
#include "window/comparison_window.h"
#include "window/display_check.h"
#include "window/main_form.h"
#include "window/window_entry.h"

extern "C" __attribute__((visibility("default"))) int ExtremumWindowMain(
    int argc, char** argv, const RunSettings* settings, Language language, int scalePercent) {
    // Without a display the application object would abort; one line instead.
    if (ReportMissingDisplay(argc, argv, language)) {
        return kWindowExitNoDisplay;
    }
    TApplication app(argc, argv);
    // Before the window: its texts are made as it is built.
    InstallTranslations(language);
    auto* form = new TForm1(*settings);
    form->SetScalePercent(scalePercent);
    form->show();
    const int rc = TApplication::exec();
    delete form;
    return rc;
}

extern "C" __attribute__((visibility("default"))) int ExtremumComparisonMain(
    int argc, char** argv, const RunSettings* settings, Language language, int scalePercent) {
    if (ReportMissingDisplay(argc, argv, language)) {
        return kWindowExitNoDisplay;
    }
    TApplication app(argc, argv);
    InstallTranslations(language);
    auto* window = new ComparisonWindow(*settings);
    window->SetScalePercent(scalePercent);
    window->show();
    const int rc = TApplication::exec();
    delete window;
    return rc;
}
