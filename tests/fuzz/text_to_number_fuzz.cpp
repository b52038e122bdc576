// Fuzz target for reading number text. The first byte picks the separator
// ('.' or ','), the rest is the text in UTF-8. TextToNumber must give a finite
// (possibly denormal) value or throw EConvertError quoting the text; nothing
// else may escape. What it accepts, NumberToText writes back in a form that it
// accepts again, and for normal values the text is stable on a second round.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/errors.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    SetDecimalSeparator((data[0] & 1) ? u',' : u'.');
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    long double v = 0;
    try {
        v = TextToNumber(text);
    } catch (const EConvertError& e) {
        if (e.Message() != QStringLiteral("'%1' is not a valid floating point value").arg(text)) {
            std::abort();
        }
        return 0;
    }
    if (!std::isfinite(v)) {
        std::abort();
    }
    const QString written = NumberToText(v);
    const long double again = TextToNumber(written);  // must not throw
    if (std::fabs(v) >= std::numeric_limits<long double>::min() && NumberToText(again) != written) {
        std::abort();
    }
    return 0;
}
