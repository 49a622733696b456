/*
 * Turns plain number text into amounts and 32-bit integers, and maps the profile-string calls onto
 * the INI engine. currencyFromText tries the amount parser first and only scans the text itself
 * when that fails, to pick the error. scanPlainNumber splits a text into sign, integer digits and
 * fraction digits, which int32HalfEven then rounds. writeProfileString checks section, key and
 * value first, so a refused text throws before anything reaches the file.
 */
#include "LibraryInternal.h"

namespace LibraryInternal {

Currency currencyFromText(const QString& text) {
    Currency amount;
    if (Currency::tryFromPlainText(text, amount)) return amount;
    // Tell an out-of-range number from a text that is no number at all.
    qsizetype i = 0;
    // A sign followed by digits with at most one point is a well-formed number, so the parser's
    // failure means overflow. A second point or any other character is a type mismatch: "12.5.3"
    // fails at the second ".".
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            ++digits;
        } else if (text[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            throwTypeMismatch();
        }
    }
    // A text with no digits, such as "-" or ".", is a mismatch, not an overflow.
    if (digits == 0) throwTypeMismatch();
    throwOverflow();
}

// Reading stops at the first character that does not fit. For "-3.7x" this gives negative, "3" and
// "7", and returns 4.
qsizetype scanPlainNumber(const QString& t, bool& negative, QString& integerDigits, QString& fractionDigits) {
    qsizetype i = 0;
    negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    const qsizetype intStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    integerDigits = t.mid(intStart, i - intStart);
    fractionDigits.clear();
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        const qsizetype fracStart = ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        fractionDigits = t.mid(fracStart, i - fracStart);
    }
    return i;
}

std::int32_t int32HalfEven(bool negative, const QString& integerDigits, const QString& fractionDigits) {
    qsizetype start = 0;
    while (start < integerDigits.size() && integerDigits[start] == QLatin1Char('0'))
        ++start;
    // Leading zeros do not count toward the limit. More than ten significant digits is beyond the
    // 32-bit range and would also risk overflowing the 64-bit sum.
    if (integerDigits.size() - start > 10) throwOverflow();
    std::int64_t value = 0;
    for (qsizetype i = start; i < integerDigits.size(); ++i)
        value = value * 10 + (integerDigits[i].unicode() - '0');
    if (!fractionDigits.isEmpty()) {
        const int first = fractionDigits[0].unicode() - '0';
        bool beyondHalf = false;
        for (qsizetype i = 1; i < fractionDigits.size() && !beyondHalf; ++i)
            beyondHalf = fractionDigits[i] != QLatin1Char('0');
        // Only the first fraction digit and whether any later digit is non-zero matter. So 2.5
        // gives 2, 3.5 gives 4, and 2.51 gives 3.
        if (first > 5 || (first == 5 && (beyondHalf || value % 2 != 0))) ++value;
    }
    // The sign is applied after rounding, so halves round by magnitude: -2.5 gives -2.
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throwOverflow();
    return static_cast<std::int32_t>(value);
}

} // namespace LibraryInternal

#include "IniFile.h"
#include "core/Codec.h"

namespace LibraryInternal {

QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue, int bufferSize) {
    return IniFile::read(path, section, key, defaultValue).left(bufferSize - 1);
}

void writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value) {
    if (section.isEmpty() || key.isEmpty()) throwInvalidArgument();
    for (const QString* text : {&section, &key, &value})
        if (text->contains(QLatin1Char('\r')) || text->contains(QLatin1Char('\n')))
            throw RuntimeError(
                QStringLiteral("Un archivo INI no admite saltos de línea en secciones, claves ni valores."));
    for (const QString* name : {&section, &key})
        if (!IniFile::isValidName(*name))
            throw RuntimeError(
                QStringLiteral("Un archivo INI no admite los caracteres [, ] ni =, ni blancos al "
                               "principio o al final, en el nombre de una sección o de una clave: '%1'.")
                    .arg(*name));
    // The encoded bytes are discarded. The call is made only so a character outside the code page
    // throws before the write. The write's false result is ignored.
    Cp1252::encode(section + key + value); // throws on a character outside the code page
    IniFile::write(path, section, key, value);
}

} // namespace LibraryInternal
