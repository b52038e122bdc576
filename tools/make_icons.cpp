// Writes the program's icon for installation: the 32 x 32 picture as PNG, a
// 256 x 256 PNG of the same drawing (each pixel an 8 x 8 block, so it stays
// sharp), and a scalable SVG of the same pixels.
//   make_icons OUTPUT_DIRECTORY
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

#include "widgets/program_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage icon = ProgramIconImage().convertToFormat(QImage::Format_ARGB32);
    if (!icon.save(out.filePath(QStringLiteral("icon-32.png")))) {
        return 1;
    }
    if (!icon.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation)
             .save(out.filePath(QStringLiteral("icon-256.png")))) {
        return 1;
    }
    QFile svg(out.filePath(QStringLiteral("icon.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 1;
    }
    QTextStream s(&svg);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
         "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < icon.height(); ++y) {
        int x = 0;
        while (x < icon.width()) {
            const QRgb c = icon.pixel(x, y);
            int run = 1;
            while (x + run < icon.width() && icon.pixel(x + run, y) == c) {
                ++run;
            }
            s << QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                     .arg(x)
                     .arg(y)
                     .arg(run)
                     .arg(QColor(c).name());
            x += run;
        }
    }
    s << "</svg>\n";
    return 0;
}
