/*
 * Writes numbers as text and reads them back. The table and chart writers first get a
 * DecimalImage, rounded digits with a decimal exponent x, and then lay the digits out: the point
 * comes after the first x digits, so 12.5 is digits 125 with x = 2, and 0.05 is digit 5 with x =
 * -1. ShortestText relies on std::to_chars instead, and TextToNumber gathers digits and a power of
 * ten for strtold. The forms without a format pass on one shared user format.
 */
#include "core/number_text.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/decimal_image.h"
#include "core/errors.h"

namespace {

constexpr int kGeneralPrecision = 15;
constexpr int kMaxPrecision = 18;

QString NonFinite(long double v) {
    if (std::isnan(v)) {
        return QStringLiteral("NAN");
    }
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// Builds a text in a fixed buffer; the longest text is a sign, 18 digits,
// a separator, 18 decimals and an exponent.
class TextBuffer {
  public:
    void Put(QChar c) { buf_[n_++] = c; }
    void Put(char c) { buf_[n_++] = QChar(c); }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) {
            Put(c);
        }
    }
    // Digits from..to-1 of the image, '0' beyond its last digit.
    void Digits(const DecimalImage& img, int from, int to) {
        for (int i = from; i < to; ++i) {
            Put(i < img.count ? img.digits[i] : '0');
        }
    }
    void Integer(int v) {
        char tmp[12];
        int k = 0;
        // Negating as unsigned also works for the lowest int, whose magnitude no int can hold.
        unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        do {
            tmp[k++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (v < 0) {
            Put('-');
        }
        while (k > 0) {
            Put(tmp[--k]);
        }
    }
    QString Text() const { return QString(buf_, n_); }

  private:
    // Put() does not check the bound, so callers must limit what they write; NumberToFixedText,
    // with both counts held to 18, needs at most 38 characters.
    QChar buf_[64];
    int n_ = 0;
};

QString GeneralText(long double v, int precision, QChar separator) {
    if (!std::isfinite(v)) {
        return NonFinite(v);
    }
    const DecimalImage img = MakeDecimalImage(v, precision, kAnyDecimals);
    const int x = img.exponent;
    const int n = img.count;
    TextBuffer out;
    if (img.negative) {
        out.Put('-');
    }
    // With 15 digits, 1E14 has x = 15 and is written in full, while 1E15 has x = 16 and goes
    // scientific; 0.0001 has x = -3 and stays plain.
    if (x > precision || x < -3) {
        out.Put(img.digits[0]);
        if (n > 1) {
            out.Put(separator);
            out.Digits(img, 1, n);
        }
        out.Put('E');
        out.Integer(x - 1);
    } else if (x >= 1) {
        out.Digits(img, 0, x);
        if (n > x) {
            out.Put(separator);
            out.Digits(img, x, n);
        }
    } else {
        out.Put('0');
        if (n > 0) {
            out.Put(separator);
            out.Repeat('0', -x);
            out.Digits(img, 0, n);
        }
    }
    return out.Text();
}

}  // namespace

NumberFormat NumberFormat::FromLocale(const QLocale& locale) {
    // Each field holds one QChar, so a symbol that is empty or longer gives the fallback.
    auto single = [](const QString& symbol, QChar fallback) {
        return symbol.size() == 1 ? symbol.front() : fallback;
    };
    return {single(locale.decimalPoint(), u'.'), single(locale.groupSeparator(), u',')};
}

QString NumberToText(long double v, const NumberFormat& format) {
    return GeneralText(v, kGeneralPrecision, format.decimal);
}

QString NumberToFixedText(long double v, int precision, int decimals, const NumberFormat& format) {
    precision = qBound(2, precision, kMaxPrecision);
    if (!std::isfinite(v)) {
        return NonFinite(v);
    }
    // At most 18 decimals are written, so the value is rounded there: rounding at
    // a later decimal that is not shown could leave a sign on a shown zero.
    const int places = qMin(decimals, kMaxPrecision);
    const DecimalImage img = MakeDecimalImage(v, precision, places);
    const int x = img.exponent;
    if (x > precision) {
        // Starts again from v, not from img, so that the digits are not cut at `places`.
        return GeneralText(v, precision, format.decimal);
    }
    TextBuffer out;
    if (img.negative) {
        out.Put('-');
    }
    if (x > 0) {
        out.Digits(img, 0, x);
    } else {
        out.Put('0');
    }
    if (places > 0) {
        out.Put(format.decimal);
        // For 0.0012 with 4 decimals x is -2: two zeros, then the digits 12. For 12.5 there are no
        // zeros and `first` is 2, which gives 5000. The cap keeps the zeros within the decimals
        // asked for.
        const int leadingZeros = qMin(places, qMax(0, -x));
        out.Repeat('0', leadingZeros);
        const int first = qMax(0, x);
        out.Digits(img, first, first + places - leadingZeros);
    }
    return out.Text();
}

QString GroupedText(double v, const NumberFormat& format) {
    if (!std::isfinite(v)) {
        return QString::number(v);
    }
    const DecimalImage img = MakeDecimalImage(v, kMaxPrecision, 3);
    const int x = img.exponent;
    QString digits;
    for (int i = 0; i < x; ++i) {
        digits += QChar(i < img.count ? img.digits[i] : '0');
    }
    if (digits.isEmpty()) {
        digits = QStringLiteral("0");
    }
    QString out;
    if (img.negative) {
        out += u'-';
    }
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, this one included: in 1234 the separator goes before
        // the 2, with three left.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += format.group;
        }
        out += digits.at(i);
    }
    // The zeros between the point and the first digit: 0.05 has x = -1 and gets one. An image
    // without digits gets none, and so no separator either.
    QString fraction(img.count > 0 ? qMax(0, -x) : 0, u'0');
    for (int i = qMax(0, x); i < img.count; ++i) {
        fraction += QChar(img.digits[i]);
    }
    if (!fraction.isEmpty()) {
        out += format.decimal;
        out += fraction;
    }
    return out;
}

QString ShortestText(double v) {
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    char buf[40];
    const std::to_chars_result end =
        std::fabs(v) >= kExactIntegers && std::isfinite(v)
            ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
            : std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, end.ptr - buf);
}

namespace {

NumberFormat& UserFormat() {
    // Made on first use, so it is ready even for a call during static initialisation.
    // UserNumberFormat() returns this very object, so a reference kept from it shows later
    // changes.
    static NumberFormat format;
    return format;
}

}  // namespace

const NumberFormat& UserNumberFormat() {
    return UserFormat();
}

void SetUserNumberFormat(const NumberFormat& format) {
    UserFormat() = format;
}

QChar DecimalSeparator() {
    return UserFormat().decimal;
}

void SetDecimalSeparator(QChar separator) {
    UserFormat().decimal = separator;
}

QString NumberToText(long double v) {
    return NumberToText(v, UserFormat());
}

QString NumberToFixedText(long double v, int precision, int decimals) {
    return NumberToFixedText(v, precision, decimals, UserFormat());
}

long double TextToNumber(const QString& text) {
    return TextToNumber(text, UserFormat());
}

// For "-1.25e3" the digits are 125 and the shift is -2, which the exponent raises to 1; strtold
// reads 125e1 and the sign is applied last, giving -1250.
long double TextToNumber(const QString& text, const NumberFormat& format) {
    const QChar separator = format.decimal;
    const qsizetype len = text.size();
    qsizetype i = 0;
    // Past the end this gives a null character, which is no digit, sign or space, so the loops
    // stop without a length check of their own.
    auto at = [&](qsizetype k) { return k < len ? text.at(k) : QChar(); };
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };

    while (at(i) == u' ') {
        ++i;
    }
    bool negative = false;
    if (at(i) == u'+' || at(i) == u'-') {
        negative = at(i) == u'-';
        ++i;
    }
    // All mantissa digits form one integer; the fraction shifts the exponent.
    std::string digits;
    long long shift = 0;
    bool mantissa = false;
    while (isDigit(at(i))) {
        digits += static_cast<char>(at(i).unicode());
        mantissa = true;
        ++i;
    }
    // The length is checked here because a null separator would equal what at() gives past the
    // end.
    if (i < len && at(i) == separator) {
        // A lone separator counts as a mantissa: "." reads as zero.
        mantissa = true;
        ++i;
        while (isDigit(at(i))) {
            digits += static_cast<char>(at(i).unicode());
            --shift;
            ++i;
        }
    }
    if (!mantissa) {
        throw EConvertError::NotAFloat(text);
    }
    if (at(i) == u'E' || at(i) == u'e') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == u'+' || at(i) == u'-') {
            negativeExponent = at(i) == u'-';
            ++i;
        }
        int exponent = 0;
        // From below 500, one more digit gives at most 499 * 10 + 9 = 4999, so the int cannot
        // overflow.
        while (exponent < 500 && isDigit(at(i))) {
            exponent = exponent * 10 + (at(i).unicode() - u'0');
            ++i;
        }
        shift += negativeExponent ? -exponent : exponent;
    }
    while (at(i) == u' ') {
        ++i;
    }
    // Text left over refuses the whole: "1,234" read with '.' stops at the comma.
    if (i != len) {
        throw EConvertError::NotAFloat(text);
    }
    if (digits.empty()) {
        return negative ? -0.0L : 0.0L;
    }
    // "<digits>e<shift>" has no separator or grouping, so the C locale's
    // conventions do not matter; strtold rounds it to the nearest extended value.
    digits += 'e';
    digits += std::to_string(shift);
    long double value = std::strtold(digits.c_str(), nullptr);
    if (std::isinf(value)) {
        throw EConvertError::NotAFloat(text);
    }
    return negative ? -value : value;
}
