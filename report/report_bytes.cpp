#include "report/report_bytes.h"

#include "core/number_text.h"

void AppendUtf8(QByteArray& out, QStringView text) {
    out += text.toUtf8();
}

void AppendNumber(QByteArray& out, double v) {
    const QString text = ShortestText(v);
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode());
    }
}
