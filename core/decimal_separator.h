// The decimal separator shared by every number text the program writes or
// reads, and the thousands separator of the charts' labels. Both come from the
// user's locale; a locale whose symbol is not one character gives the default.
#pragma once

#include <QChar>

class QLocale;

QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

QChar ThousandSeparator();
void SetThousandSeparator(QChar separator);

// Takes both separators from the locale ('.' and ',' where it has no single character).
void TakeSeparatorsFrom(const QLocale& locale);
