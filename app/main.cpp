// Extremum search by least-squares quadratic fitting: the program entry.
#include "app/main_form.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    auto* form = new TForm1();
    form->show();
    const int rc = TApplication::exec();
    delete form;
    return rc;
}
