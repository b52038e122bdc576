/*
 * Picks an installed font family for each requested name and scales a font in the unit it already
 * carries.
 */
#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace {

QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd()) {
        return *it;
    }
    QString use = family;
    if (!QFontDatabase::hasFamily(family)) {
        for (const char* standIn : {"Liberation Sans", "Arimo", "DejaVu Sans"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(standIn))) {
                use = QString::fromLatin1(standIn);
                break;
            }
        }
    }
    resolved.insert(family, use);
    return use;
}

}  // namespace

QFont LayoutFont(const QString& family, int pixels, bool bold) {
    QFont f(InstalledFamily(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont ScaledFont(const QFont& base, double scale) {
    QFont f = base;
    // pixelSize() is -1 for a font set in points; 12 px at 1.5 gives 18 px.
    if (base.pixelSize() > 0) {
        f.setPixelSize(qRound(base.pixelSize() * scale));
    } else {
        f.setPointSizeF(base.pointSizeF() * scale);
    }
    return f;
}
