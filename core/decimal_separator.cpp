/*
 * Keeps both separators in file-level variables that start as '.' and ',' and hold until a setter
 * or TakeSeparatorsFrom replaces them.
 */
#include "core/decimal_separator.h"

#include <QLocale>
#include <QString>

namespace {

QChar g_decimal = u'.';
QChar g_thousand = u',';

// A QChar holds one UTF-16 unit, so an empty or longer symbol gives the fallback.
QChar SingleOr(const QString& symbol, QChar fallback) {
    return symbol.size() == 1 ? symbol.front() : fallback;
}

}  // namespace

QChar DecimalSeparator() {
    return g_decimal;
}
void SetDecimalSeparator(QChar separator) {
    g_decimal = separator;
}

QChar ThousandSeparator() {
    return g_thousand;
}
void SetThousandSeparator(QChar separator) {
    g_thousand = separator;
}

void TakeSeparatorsFrom(const QLocale& locale) {
    g_decimal = SingleOr(locale.decimalPoint(), u'.');
    g_thousand = SingleOr(locale.groupSeparator(), u',');
}
