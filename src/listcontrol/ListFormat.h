#pragma once

#include "core/Value.h"

#include <QString>

// Cell texts of the list. Amounts and percentages are shown with "."
// grouping thousands and "," before a fixed number of decimals, at least
// one integer digit; every other value as it comes. A blank or null value
// shows nothing.
namespace ListFormat {

// The cell text of a value in a column of the given type class (0 text,
// 1 number, 2 date, 3 amount, 4 percentage) and type code.
QString cellText(const Value& value, int typeClass, const QString& tipoDato);

// The number with its decimals rounded half away from zero; the text as it
// came when it is not a plain decimal number.
QString formatNumber(const QString& plain, int decimals);

// Decimals of a percentage code: its last character when that is a digit, else 0.
int percentageDecimals(const QString& tipoDato);

} // namespace ListFormat
