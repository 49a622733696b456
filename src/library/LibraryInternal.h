#pragma once

// Small helpers shared by the library's modules; not part of their interface.

#include "core/Currency.h"
#include "core/RuntimeError.h"

#include <QString>
#include <cstdint>

namespace LibraryInternal {

inline bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The run-time errors the routines raise, with the descriptions the user sees.
[[noreturn]] inline void throwOverflow() {
    throw RuntimeError(QStringLiteral("Desbordamiento"), 6);
}
[[noreturn]] inline void throwTypeMismatch() {
    throw RuntimeError(QStringLiteral("No coinciden los tipos"), 13);
}
[[noreturn]] inline void throwInvalidArgument() {
    throw RuntimeError(QStringLiteral("El argumento o la llamada al procedimiento no son válidos"), 5);
}

// A plain number text (optional sign, digits, optional "." and digits) as an
// amount. A number beyond the amount's range is an overflow; any other text
// a type mismatch.
Currency currencyFromText(const QString& text);

// A number given as sign and digit parts, as a 32-bit integer with halves
// going to the even neighbour. Beyond the 32-bit range is an overflow.
std::int32_t int32HalfEven(bool negative, const QString& integerDigits, const QString& fractionDigits);

// Reads an optional sign, digits, and an optional "." with digits from the
// start of the text; returns where reading stopped.
qsizetype scanPlainNumber(const QString& text, bool& negative, QString& integerDigits,
                          QString& fractionDigits);

} // namespace LibraryInternal

// The profile functions' counterparts on the INI engine.
namespace LibraryInternal {
// The value as the profile reader gives it into a buffer of bufferSize
// characters (at most bufferSize - 1 come back).
QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue, int bufferSize);
// Refuses (throws) a section, key or value that cannot stand in an INI
// line; a missing or unwritable folder writes nothing, silently.
void writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);
} // namespace LibraryInternal
