// Fuzz target for writing number text over the 80-bit values that a double or
// an extended computation can produce. Input: 10 bytes of an 80-bit value (or
// 8 of a double when shorter), then a precision and a number of decimals. The
// general and fixed texts must have exactly the form the program promises:
// no trailing zeros and at most 15 digits in the general text, exactly D
// decimals in the fixed text, no sign on a zero, and they read back as
// (nearly) the value written.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/errors.h"
#include "core/number_text.h"

namespace {

[[noreturn]] void Fail() {
    std::abort();
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The digits of `body` from the first nonzero one on, the separator at `sep`
// left out; anything else than a digit there fails.
int SignificantDigits(const QString& body, qsizetype sep) {
    int significant = 0;
    for (qsizetype k = 0; k < body.size(); ++k) {
        if (k == sep) {
            continue;
        }
        if (!IsDigit(body[k])) {
            Fail();
        }
        if (significant > 0 || body[k] != u'0') {
            ++significant;
        }
    }
    return significant;
}

// Checks "[-]d[.ddd]E[-]n" with at most `digits` significant digits.
void CheckScientific(const QString& t, int digits) {
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    if (i >= t.size() || !IsDigit(t[i]) || t[i] == u'0') {
        Fail();
    }
    int count = 1;
    ++i;
    if (i < t.size() && t[i] == DecimalSeparator()) {
        ++i;
        const qsizetype start = i;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++count;
        }
        if (i == start || t[i - 1] == u'0') {
            Fail();  // a separator needs digits, and no trailing zeros
        }
    }
    if (count > digits || i >= t.size() || t[i] != u'E') {
        Fail();
    }
    ++i;
    if (i < t.size() && t[i] == u'-') {
        ++i;
    }
    if (i >= t.size() || t[i] == u'0') {
        Fail();
    }
    while (i < t.size()) {
        if (!IsDigit(t[i++])) {
            Fail();
        }
    }
}

void CheckGeneral(const QString& t) {
    if (t.contains(u'E')) {
        CheckScientific(t, 15);
        return;
    }
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const QString body = t.mid(i);
    if (body.isEmpty() || (body.size() > 1 && body[0] == u'0' && body[1] != DecimalSeparator())) {
        Fail();  // no leading zeros
    }
    const qsizetype sep = body.indexOf(DecimalSeparator());
    if (sep >= 0 && (sep == body.size() - 1 || body.back() == u'0')) {
        Fail();  // no trailing zeros
    }
    const int significant = SignificantDigits(body, sep);
    if (significant > 15 || (i == 1 && significant == 0)) {
        Fail();  // at most 15 digits; no sign on a zero
    }
}

void CheckFixed(const QString& t, int precision, int decimals) {
    const int p = qBound(2, precision, 18);
    if (t.contains(u'E')) {
        CheckScientific(t, p);
        return;
    }
    const qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const QString body = t.mid(i);
    const qsizetype sep = body.indexOf(DecimalSeparator());
    const int places = qMin(decimals, 18);
    if (places > 0 ? sep < 0 || body.size() - sep - 1 != places : sep >= 0) {
        Fail();  // exactly min(D, 18) decimals, no separator without them
    }
    const QString integer = sep < 0 ? body : body.left(sep);
    if (integer.isEmpty() || (integer.size() > 1 && integer[0] == u'0')) {
        Fail();
    }
    if (i == 1 && SignificantDigits(body, sep) == 0) {
        Fail();  // no sign on a zero
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    long double v = 0;
    size_t used = 0;
    if (size >= 10) {
        uint64_t mantissa;
        uint16_t signExp;
        std::memcpy(&mantissa, data, 8);
        std::memcpy(&signExp, data + 8, 2);
        const bool integerBit = (mantissa >> 63) != 0;
        const bool zeroExponent = (signExp & 0x7fff) == 0;
        if (integerBit == zeroExponent) {
            return 0;  // unnormal or pseudo-denormal: no computation makes these
        }
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, data, 10);
        std::memcpy(&v, bytes, sizeof v);
        used = 10;
    } else if (size >= 8) {
        double d;
        std::memcpy(&d, data, 8);
        v = d;
        used = 8;
    } else {
        return 0;
    }
    const int precision = used < size ? data[used] % 32 : 15;
    const int decimals = used + 1 < size ? data[used + 1] % 26 : 4;
    SetDecimalSeparator(used + 2 < size && (data[used + 2] & 1) ? u',' : u'.');

    const QString general = NumberToText(v);
    const QString fixed = NumberToFixedText(v, precision, decimals);
    if (!std::isfinite(v)) {
        const QString expected = std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
        if (general != expected || fixed != expected) {
            Fail();
        }
        return 0;
    }
    CheckGeneral(general);
    CheckFixed(fixed, precision, decimals);

    // Both read back near the value they were written from.
    try {
        const long double g = TextToNumber(general);
        if (std::fabs(g - v) > std::fabs(v) * 1e-14L) {
            Fail();
        }
        const long double f = TextToNumber(fixed);
        const long double allowed = std::pow(10.0L, -qMin(decimals, 18)) +
                                    std::fabs(v) * std::pow(10.0L, 1 - qBound(2, precision, 18));
        if (std::fabs(f - v) > allowed) {
            Fail();
        }
    } catch (const EConvertError&) {
        // Only a text rounded past the extended range fails to read back.
        if (std::fabs(v) < 1e4931L) {
            Fail();
        }
    }
    return 0;
}
