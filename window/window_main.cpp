// The window module's entry: the application object, the window, the event loop.
#include "window/main_form.h"
#include "window/window_entry.h"
#include "widgets/application.h"

extern "C" __attribute__((visibility("default"))) int ExtremumWindowMain(
    int argc, char** argv, const RunSettings* settings) {
    TApplication app(argc, argv);
    auto* form = new TForm1(*settings);
    form->show();
    const int rc = TApplication::exec();
    delete form;
    return rc;
}
