#pragma once

#include <QString>

// The list control's own texts, by number: 101 to 122 in Spanish and 201 to
// 222 in Basque (the language offset is added to the Spanish number).
namespace ListTexts {
// The text of that number, "" for a number the table does not hold.
QString load(int number);
} // namespace ListTexts
