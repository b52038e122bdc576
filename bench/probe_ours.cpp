// Start-up probe for the program's own window, built from extremum_core.
#include <QCheckBox>
#include <QPushButton>

#include "bench/probe_common.h"
#include "widgets/application.h"
#include "window/main_form.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    return RunProbe(argc, argv, [](QList<QWidget*>& charts, std::function<void()>& press) {
        auto* form = new TForm1();
        // The viewports are listed because a scroll area's paint events are delivered there, and
        // FramePainted waits for exactly these widgets.
        charts = {form->Chart1->viewport(), form->Chart2->viewport(), form->Chart3->viewport()};
        press = [form] {
            // Cleared first, because click() runs the button's handler before it returns.
            form->CheckBox1->setChecked(false);
            form->Button1->click();
        };
        return form;
    });
}
