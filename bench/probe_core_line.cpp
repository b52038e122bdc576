// The reference for the headless run: a program that links Qt Core only and
// prints one line.
#include <QString>
#include <cstdio>

int main() {
    std::puts(QStringLiteral("one line").toUtf8().constData());
    return 0;
}
