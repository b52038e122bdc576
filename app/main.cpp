// Extremum search by least-squares quadratic fitting: the program entry.
#include "app/main_form.h"
#include "app/startup_checks.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    if (ReportMissingDisplay(argc, argv)) {
        return 1;
    }
    TApplication app(argc, argv);
    auto* form = new TForm1();
    form->show();
    const int rc = TApplication::exec();
    delete form;
    return rc;
}
