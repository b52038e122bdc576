// Number text: how the program writes numbers into its tables and messages and
// reads them back, under the decimal separator of core/decimal_separator.h.
//
//   NumberToText(1.0L / 3)            -> "0.333333333333333"  (15 significant digits)
//   NumberToText(1e15L)               -> "1E15"
//   NumberToFixedText(0.99995, 8, 4)  -> "1.0000"
//   NumberToFixedText(123456789, 8, 4)-> "1.2345679E8"       (more than P integer digits)
//   TextToNumber(" -.5 ")             -> -0.5
#pragma once

#include <QString>

#include "core/decimal_separator.h"

// The general text, 15 significant digits; no trailing zeros, no '+', "0" for
// either zero. Scientific ("1.2345E-5", "1E15") below 0.0001 and from 1E15 up.
QString NumberToText(long double v);

// The fixed text: at most `precision` (clamped to 2..18) significant digits and
// exactly `decimals` decimals (at most 18); falls back to the scientific general
// text with `precision` digits when the integer part has more digits than that.
QString NumberToFixedText(long double v, int precision, int decimals);

// Reads a number: spaces, optional sign, digits with an optional separator and
// fraction, optional "E"/"e" exponent, spaces. Rounds to the nearest extended
// value; underflow gives a denormal or zero. Throws EConvertError, quoting the
// text, when the text is not of that form or its value is beyond the extended range.
long double TextToNumber(const QString& text);

// The same under a given separator, whatever the program's: the command line
// reads and writes its values with '.'.
QString NumberToText(long double v, QChar separator);
long double TextToNumber(const QString& text, QChar separator);
