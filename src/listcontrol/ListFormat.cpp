/*
 * Turns raw values into list cell text: blank and object values show nothing, amounts and
 * percentages go through formatNumber, which regroups a Currency's fixed text with dotted
 * thousands and a decimal comma, and everything else passes unchanged.
 */
#include "ListFormat.h"

#include "core/Currency.h"
#include "core/Text.h"

#include <algorithm>

namespace ListFormat {

// A code ending in "3" gives 3; an empty code or one ending in a letter gives 0.
int percentageDecimals(const QString& tipoDato) {
    if (tipoDato.isEmpty()) return 0;
    const QChar d = tipoDato.back();
    return (d >= QLatin1Char('0') && d <= QLatin1Char('9')) ? d.digitValue() : 0;
}

QString formatNumber(const QString& plain, int decimals) {
    Currency amount;
    // Text that does not parse comes back exactly as it was given, surrounding blanks included.
    if (!Currency::tryFromPlainText(trimBlanks(plain), amount)) return plain;
    // Currency keeps four decimals; any further places are zeros.
    const int kept = std::min(decimals, 4);
    QString fixed = amount.toFixedText(kept);
    bool negative = fixed.startsWith(QLatin1Char('-'));
    if (negative) fixed.remove(0, 1);
    const int dot = fixed.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? fixed : fixed.left(dot);
    QString fraction = dot < 0 ? QString() : fixed.mid(dot + 1);
    fraction += QString(decimals - kept, QLatin1Char('0'));
    QString grouped;
    // A dot goes before each digit that has a multiple of three digits after it, so "1234567"
    // becomes "1.234.567".
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += whole[i];
    }
    // A value that rounds to zero shows no sign.
    if (negative && grouped == QLatin1String("0") && fraction.count(QLatin1Char('0')) == fraction.size())
        negative = false;
    QString out = negative ? QStringLiteral("-") + grouped : grouped;
    if (decimals > 0) out += QLatin1Char(',') + fraction;
    return out;
}

QString cellText(const Value& value, int typeClass, const QString& tipoDato) {
    if (value.isEmpty() || value.isObject()) return QString();
    const QString text = value.toText();
    if (trimBlanks(text).isEmpty()) return QString();
    switch (typeClass) {
    case 3:
        return formatNumber(text, 2);
    case 4:
        return formatNumber(text, percentageDecimals(tipoDato));
    default:
        return text;
    }
}

} // namespace ListFormat
