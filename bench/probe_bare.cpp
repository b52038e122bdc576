// Start-up probe for a bare QMainWindow of the program's size.
#include <QApplication>
#include <QMainWindow>

#include "bench/probe_common.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunProbe(argc, argv, [](QList<QWidget*>&, std::function<void()>&) {
        auto* window = new QMainWindow();
        window->setWindowTitle(QStringLiteral("Form1"));
        window->setGeometry(63, 56, 898, 780);
        return window;
    });
}
