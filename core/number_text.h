// Number text: how the program writes numbers into its tables, messages,
// charts and reports, and reads them back. Every function takes its format
// explicitly; nothing here reads a setting that another module changes.
//
//   const NumberFormat point;                     // '.', groups of ','
//   NumberToText(1.0L / 3, point)                 -> "0.333333333333333"  (15 significant digits)
//   NumberToText(1e15L, point)                    -> "1E15"
//   NumberToFixedText(0.99995, 8, 4, point)       -> "1.0000"
//   NumberToFixedText(123456789, 8, 4, point)     -> "1.2345679E8"  (more than P integer digits)
//   TextToNumber(" -.5 ", point)                  -> -0.5
//   GroupedText(-1234.5678, point)                -> "-1,234.568"   (the charts' "#,##0.###")
//   ShortestText(0.1)                             -> "0.1"          (reports and settings files)
#pragma once

#include <QChar>
#include <QString>

class QLocale;

// The separators of a text. `decimal` serves writing and reading alike; the
// thousands separator `group` appears only in the grouped text and is never
// accepted when reading.
struct NumberFormat {
    QChar decimal = u'.';
    QChar group = u',';

    // The locale's symbols, each where it is one character; '.' and ',' otherwise.
    static NumberFormat FromLocale(const QLocale& locale);

    friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// The general text, 15 significant digits; no trailing zeros, no '+', "0" for
// either zero. Scientific ("1.2345E-5", "1E15") below 0.0001 and from 1E15 up.
QString NumberToText(long double v, const NumberFormat& format);

// The fixed text: at most `precision` (clamped to 2..18) significant digits and
// exactly `decimals` decimals (at most 18); falls back to the scientific general
// text with `precision` digits when the integer part has more digits than that.
QString NumberToFixedText(long double v, int precision, int decimals, const NumberFormat& format);

// Reads a number: spaces, optional sign, digits with an optional separator and
// fraction, optional "E"/"e" exponent, spaces. Rounds to the nearest extended
// value; underflow gives a denormal or zero. Throws EConvertError, quoting the
// text, when the text is not of that form or its value is beyond the extended range.
long double TextToNumber(const QString& text, const NumberFormat& format);

// "#,##0.###": digits grouped by thousands, at least one integer digit, at
// most three decimals without trailing zeros; "nan", "inf" or "-inf" otherwise.
QString GroupedText(double v, const NumberFormat& format);

// The shortest text with '.' that reads back to the same double; from 2^53 in
// magnitude in exponent form ("5.468815773718306e+16"), so that readers that
// take a number without a point or exponent as an integer get the same value.
QString ShortestText(double v);

// The user's format: what the forms without a format below use. '.' and ','
// until the application object takes it from the user's locale, at start-up
// and whenever the locale changes. The program's own code passes its formats
// explicitly; these forms serve callers that want the user's separator.
const NumberFormat& UserNumberFormat();
void SetUserNumberFormat(const NumberFormat& format);

QString NumberToText(long double v);
QString NumberToFixedText(long double v, int precision, int decimals);
long double TextToNumber(const QString& text);

// The decimal separator of the user's format, read and set alone.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);
