/*
 * Converts amounts between screen text, Currency values, database text and file text. The entry
 * points chain the helpers. curBAS_VAL puts a text into database normal form, splits it and builds
 * a Currency. strCurrencyVAL_BAS writes an amount as plain text and rounds it by reading that text
 * back. The screen and file forms are built from the database form. Every routine runs inside
 * guarded or guardedVoid, which report an exception under the routine's title and return a fixed
 * failure value, so errors end in a report rather than reaching the caller.
 */
#include "BFG_FOR.h"

#include "LibraryInternal.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"

#include <QVarLengthArray>

using LibraryInternal::isDigit;

namespace {

QString title(const char* routine) {
    return QStringLiteral("Funciones generales de conversión de formatos:") + QLatin1String(routine);
}

// The trap of every routine here; the title is only built when it is shown.
template <class R, class F> R guarded(const char* routine, R failureValue, F&& body) {
    try {
        return body();
    } catch (...) {
        reportError(title(routine), describeException(std::current_exception()));
        return failureValue;
    }
}

template <class F> void guardedVoid(const char* routine, F&& body) {
    try {
        body();
    } catch (...) {
        reportError(title(routine), describeException(std::current_exception()));
    }
}

bool isZeroDigits(const QString& digits) {
    // True only for exactly "0", the normal form of any all-zero digit part.
    return digits == QLatin1String("0");
}

// The digits of a number part in normal form: its digits only ("0" when it
// has none), without leading zeros for an integer part or trailing zeros
// for a decimal part, at least one digit left.
QString normalDigits(QStringView text, bool integerPart) {
    QVarLengthArray<QChar, 48> digits;
    for (QChar c : text)
        if (isDigit(c)) digits.append(c);
    if (digits.isEmpty()) return QStringLiteral("0");
    // At least one digit always stays: integer "007" gives "7", decimal "500" gives "5", and "000"
    // gives "0" either way.
    qsizetype begin = 0, end = digits.size();
    if (integerPart)
        while (end - begin > 1 && digits[begin] == QLatin1Char('0'))
            ++begin;
    else
        while (end - begin > 1 && digits[end - 1] == QLatin1Char('0'))
            --end;
    return QString(digits.data() + begin, end - begin);
}

// An amount as plain text: sign, digits, "." and the significant decimals.
QString plainText(Currency amount) {
    const std::int64_t ticks = amount.ticks();
    // The magnitude is taken in unsigned arithmetic, so the most negative tick count does not
    // overflow.
    unsigned long long magnitude =
        ticks < 0 ? 0ULL - static_cast<unsigned long long>(ticks) : static_cast<unsigned long long>(ticks);
    unsigned long long whole = magnitude / Currency::kScale;
    int fraction = static_cast<int>(magnitude % Currency::kScale);
    QChar buffer[32];
    int at = 32;
    int fractionDigits = 4;
    // Trailing zero digits of the ten-thousandths are dropped: 12.5000 keeps one digit "5", while
    // 1.0305 keeps all four, leading zero included.
    while (fraction != 0 && fraction % 10 == 0) {
        fraction /= 10;
        --fractionDigits;
    }
    if (fraction != 0) {
        for (int i = 0; i < fractionDigits; ++i, fraction /= 10)
            buffer[--at] = QChar(u'0' + fraction % 10);
        buffer[--at] = QLatin1Char('.');
    }
    // do-while, so a zero whole part still writes "0": -0.25 gives "-0.25".
    do {
        buffer[--at] = QChar(u'0' + static_cast<int>(whole % 10));
        whole /= 10;
    } while (whole != 0);
    if (ticks < 0) buffer[--at] = QLatin1Char('-');
    return QString(buffer + at, 32 - at);
}

// The kept digits of a fraction rounded to k places (first dropped digit
// decides); carry is set when the rounding reaches 1.
void roundFraction(const QString& digits, int places, QString& kept, bool& carry) {
    // A negative place count and a non-digit character both throw, leaving the report to the
    // caller's guard.
    if (places < 0) LibraryInternal::throwInvalidArgument();
    for (QChar c : digits)
        if (!isDigit(c)) LibraryInternal::throwTypeMismatch();
    carry = false;
    bool up = false;
    if (digits.size() <= places) {
        // Short digits are padded: "5" to 3 places gives "500".
        kept = digits + QString(places - digits.size(), QLatin1Char('0'));
    } else {
        kept = digits.left(places);
        // "125" to 2 places keeps "12", and the dropped "5" raises it to "13"; "995" turns "99"
        // into "00" and sets carry.
        up = digits[places].unicode() >= '5';
    }
    if (!up) return;
    qsizetype i = kept.size() - 1;
    for (; i >= 0 && kept[i] == QLatin1Char('9'); --i)
        kept[i] = QLatin1Char('0');
    if (i < 0)
        carry = true;
    else
        kept[i] = QChar(kept[i].unicode() + 1);
}

// The rounded fraction in ten-thousandths, for 0 to 4 places.
std::int64_t fractionTicks(const QString& digits, int places) {
    QString kept;
    bool carry = false;
    roundFraction(digits, places, kept, carry);
    // A carry is one whole unit, kScale ten-thousandths.
    if (carry) return Currency::kScale;
    std::int64_t ticks = 0;
    for (QChar c : kept)
        ticks = ticks * 10 + (c.unicode() - '0');
    // Scaled to ten-thousandths: "13" at 2 places gives 1300.
    for (int i = places; i < 4; ++i)
        ticks *= 10;
    return ticks;
}

} // namespace

namespace BFG_FOR {

// A blank text stands for zero.
QString strValorOCero(const QString& text) {
    QString t = trimBlanks(text);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString strEliminarCaracteresNoNumericos(const QString& text) {
    return guarded("strEliminarCaracteresNoNumericos", QString(), [&] {
        QString digits;
        digits.reserve(text.size());
        for (QChar c : text)
            if (isDigit(c)) digits.append(c);
        // A text with no digit gives "0", not an empty string.
        return digits.isEmpty() ? QStringLiteral("0") : digits;
    });
}

QString strEliminarCerosIzquierda(const QString& text) {
    return guarded("strEliminarCerosIzquierda", QString(), [&] {
        qsizetype start = 0;
        // At least one character stays: "000" gives "0".
        while (text.size() - start > 1 && text[start] == QLatin1Char('0'))
            ++start;
        return text.mid(start);
    });
}

QString strEliminarCerosDerecha(const QString& text) {
    return guarded("strEliminarCerosDerecha", QString(), [&] {
        qsizetype end = text.size();
        // Meant for decimal parts: "500" gives "5", and a lone "0" stays.
        while (end > 1 && text[end - 1] == QLatin1Char('0'))
            --end;
        return text.left(end);
    });
}

QString strEliminarSeparadoresDeMiles(const QString& text, const QString& separator) {
    return guarded("strEliminarSeparadoresDeMiles", QString(), [&] {
        QString t = text;
        if (separator.isEmpty()) return t;
        const QChar sep = separator[0];
        // Every occurrence is removed; one at either end becomes a space and is trimmed away:
        // "1.234.567" gives "1234567".
        for (qsizetype p = t.indexOf(sep); p >= 0; p = t.indexOf(sep)) {
            if (p == 0 || p == t.size() - 1) {
                t[p] = QLatin1Char(' ');
                t = trimBlanks(t);
            } else {
                t.remove(p, 1);
            }
        }
        return t;
    });
}

QString strIncorporarSeparadoresDeMiles(const QString& digits, const QString& separator) {
    return guarded("strIncorporarSeparadoresDeMiles", QString(), [&] {
        const QString d = trimBlanks(digits);
        QString out;
        out.reserve(d.size() + d.size() / 3 * separator.size());
        int copied = 0;
        // Walks from the right and adds a separator after each third digit except before the
        // first: "1234567" with "." gives "1.234.567".
        for (qsizetype i = d.size() - 1; i >= 0; --i) {
            out.prepend(d[i]);
            if (++copied % 3 == 0 && i > 0) out.prepend(separator);
        }
        return out;
    });
}

std::int64_t lngPotencia(std::int32_t base, std::int16_t exponent) {
    return guarded("lngPotencia", std::int64_t(0), [&] {
        if (exponent < 0) return std::int64_t(0);
        // The 128-bit product is checked against the 64-bit range after each multiplication; an
        // overflow is reported and yields 0, and exponent 0 gives 1.
        __int128 result = 1;
        for (int i = 0; i < exponent; ++i) {
            result *= base;
            if (result > INT64_MAX || result < INT64_MIN) LibraryInternal::throwOverflow();
        }
        return static_cast<std::int64_t>(result);
    });
}

QString strRedondearDecimales(const QString& decimalDigits, std::int16_t places) {
    return guarded("strRedondearDecimales", QString(), [&] {
        QString kept;
        bool carry = false;
        // A carry makes the value "1": "996" at 2 places gives "1", "125" gives "0.13", and "004"
        // gives "0".
        roundFraction(decimalDigits, places, kept, carry);
        if (carry) return QStringLiteral("1");
        kept = strEliminarCerosDerecha(kept);
        if (kept.isEmpty() || isZeroDigits(kept)) return QStringLiteral("0");
        return QStringLiteral("0.") + kept;
    });
}

void voidTrocearNumero(const QString& text, QString& sign, QString& integerDigits, QString& decimalDigits,
                       const QString& separator) {
    guardedVoid("voidTrocearNumero", [&] {
        // Defaults first, so a blank text splits into "+", "0" and "0".
        sign = QStringLiteral("+");
        integerDigits = QStringLiteral("0");
        decimalDigits = QStringLiteral("0");
        QString t = trimBlanks(text);
        if (t.isEmpty()) return;
        if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
            sign = t.left(1);
            // The sign is replaced by a space and trimmed away, so "- 12" still splits as "-" and
            // "12".
            t[0] = QLatin1Char(' ');
            t = trimBlanks(t);
        }
        // The last occurrence decides: "1.234.5" with "." gives integer digits "1234" and decimals
        // "5".
        const qsizetype p = separator.isEmpty() ? -1 : t.lastIndexOf(separator);
        if (p < 0) {
            integerDigits = normalDigits(t, true);
            return;
        }
        integerDigits = normalDigits(QStringView(t).left(p), true);
        // Skips the whole separator, which may be longer than one character.
        decimalDigits = normalDigits(QStringView(t).mid(p + separator.size()), false);
    });
}

void voidTrocearNumeroPantalla(const QString& text, QString& sign, QString& integerDigits,
                               QString& decimalDigits) {
    guardedVoid("voidTrocearNumero", [&] {
        const QString t = trimBlanks(text);
        // Unlike voidTrocearNumero, the parts start empty and keep the digits as typed, zeros
        // included.
        sign.clear();
        integerDigits.clear();
        decimalDigits.clear();
        if (t.isEmpty()) return;
        // A comma wins when there is one ("1.234,5"); otherwise a single "." is the decimal sign
        // ("12.5"), and with several dots ("1.234.567") every digit is integer.
        QChar separator;
        if (t.contains(QLatin1Char(',')))
            separator = QLatin1Char(',');
        else if (t.count(QLatin1Char('.')) == 1)
            separator = QLatin1Char('.');
        // The sign comes only from the first character; a sign anywhere else is skipped as a
        // non-digit.
        if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) sign = t.left(1);
        bool inDecimals = false;
        for (QChar c : t) {
            if (!separator.isNull() && c == separator)
                inDecimals = true;
            else if (isDigit(c))
                (inDecimals ? decimalDigits : integerDigits).append(c);
        }
    });
}

Currency curCrearCurrency(const QString& sign, const QString& integerDigits, const QString& decimalDigits,
                          const QString& currencyCode) {
    return guarded("curCrearCurrency", Currency(), [&] {
        // Only "E" keeps 2 places; every other code rounds to units.
        const int places = currencyCode == QLatin1String("E") ? 2 : 0;
        Currency amount;
        const QString whole = trimBlanks(integerDigits);
        // A blank integer part leaves the amount at zero.
        if (!whole.isEmpty()) amount = LibraryInternal::currencyFromText(whole);
        // The fraction rounding reports its own failures, as its routine does.
        const std::int64_t fraction = guarded("strRedondearDecimales", std::int64_t(0),
                                              [&] { return fractionTicks(decimalDigits, places); });
        // A carry adds a whole unit: "9.995" with "E" becomes 10.00.
        amount += Currency::fromTicks(fraction);
        // The sign goes on last, so rounding works on the magnitude: -2.5 under a code other than
        // "E" becomes -3.
        if (sign == QLatin1String("-")) amount = -amount;
        return amount;
    });
}

QString strFormalizarValorBaseDatos(const QString& text) {
    return guarded("strFormalizarValorBaseDatos", QStringLiteral("0"), [&] {
        QString t = trimBlanks(text);
        if (t.isEmpty()) return QStringLiteral("0");
        QString sign;
        if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
            if (t[0] == QLatin1Char('-')) sign = QStringLiteral("-");
            t[0] = QLatin1Char(' ');
            t = trimBlanks(t);
            if (t.isEmpty()) return QStringLiteral("0");
        }
        // p ends on the last non-digit, which serves as the decimal sign whatever it is:
        // "1.234,56" gives "1234.56"; with no non-digit the whole text is integer.
        qsizetype p = t.size() - 1;
        while (p >= 0 && isDigit(t[p]))
            --p;
        const QString intPart = normalDigits(p >= 0 ? QStringView(t).left(p) : QStringView(t), true);
        const QString decPart = p >= 0 ? normalDigits(QStringView(t).mid(p + 1), false) : QStringLiteral("0");
        // "-0,50" gives "-0.5"; an all-zero value gives "0", never "-0".
        if (!isZeroDigits(decPart)) return sign + intPart + QLatin1Char('.') + decPart;
        if (!isZeroDigits(intPart)) return sign + intPart;
        return QStringLiteral("0");
    });
}

Currency curBAS_VAL(const QString& text, const QString& currencyCode) {
    return guarded("curBAS_VAL", Currency(), [&] {
        QString sign, whole, decimals;
        // The normal form always uses ".", so it is split on that.
        voidTrocearNumero(strFormalizarValorBaseDatos(text), sign, whole, decimals, QStringLiteral("."));
        return curCrearCurrency(sign, whole, decimals, currencyCode);
    });
}

std::int32_t lngBAS_VAL(const QString& text) {
    return guarded("lngBAS_VAL", std::int32_t(0), [&] {
        // One fixed notation: optional sign, digits, optional "." and digits.
        const QString t = trimBlanks(text);
        bool negative = false;
        QString whole, fraction;
        const qsizetype i = LibraryInternal::scanPlainNumber(t, negative, whole, fraction);
        // Trailing characters or a text with no digits give 0.
        if (i != t.size() || (whole.isEmpty() && fraction.isEmpty())) return std::int32_t(0);
        return LibraryInternal::int32HalfEven(negative, whole, fraction);
    });
}

QString strLongVAL_BAS(std::int32_t value) {
    return guarded("strLongVAL_BAS", QString(), [&] { return QString::number(value); });
}

QString strCurrencyVAL_BAS(Currency amount, const QString& currencyCode) {
    return guarded("strCurrencyVAL_BAS", QString(), [&] {
        // The round trip through text does the rounding: 12.3456 with "E" becomes 12.35, and with
        // any other code 12.
        const Currency rounded = curBAS_VAL(plainText(amount), currencyCode);
        return strFormalizarValorBaseDatos(plainText(rounded));
    });
}

QString StrValorPantalla(const QString& sign, const QString& integerDigits, const QString& decimalDigits,
                         std::int16_t decimals, bool thousands) {
    return guarded("StrValorPantalla", QString(), [&] {
        // Only "-" is shown; "+" is dropped.
        const QString s = sign == QLatin1String("-") ? sign : QString();
        QString whole = strEliminarCerosIzquierda(strValorOCero(integerDigits));
        if (thousands) whole = strIncorporarSeparadoresDeMiles(whole, QStringLiteral("."));
        if (decimals > 0) {
            QString fraction = strEliminarCerosDerecha(strValorOCero(decimalDigits));
            // Zero shows as an empty text, with or without decimals.
            if (isZeroDigits(whole) && isZeroDigits(fraction)) return QString();
            // Extra decimals are cut, not rounded: "125" at 2 places gives "12", and "5" is padded
            // to "50".
            if (fraction.size() > decimals)
                fraction.truncate(decimals);
            else
                fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
            return s + whole + QLatin1Char(',') + fraction;
        }
        if (isZeroDigits(whole)) return QString();
        return s + whole;
    });
}

QString strCurrencyVAL_PAN(Currency amount, const QString& currencyCode) {
    return guarded("strCurrencyVAL_PAN", QString(), [&] {
        QString sign, whole, decimals;
        voidTrocearNumero(strCurrencyVAL_BAS(amount, currencyCode), sign, whole, decimals,
                          QStringLiteral("."));
        // "P" shows no decimals; any other code shows 2, so an amount rounded to units still shows
        // ",00": 1234.5 with "E" gives "1.234,50".
        const std::int16_t shown = currencyCode == QLatin1String("P") ? 0 : 2;
        return StrValorPantalla(sign, whole, decimals, shown, true);
    });
}

QString strCurrencyVAL_FIC(Currency amount, const QString& currencyCode) {
    QString text;
    guardedVoid("strCurrencyVAL_FIC", [&] {
        text = strCurrencyVAL_PAN(amount, currencyCode);
        // Removes spaces, commas, dots and signs: "1.234,50" gives "123450"; zero, empty on
        // screen, becomes "0".
        for (const char* c : {" ", ",", ".", "-", "+"})
            text = strEliminarSeparadoresDeMiles(text, QLatin1String(c));
        if (text.isEmpty()) text = QStringLiteral("0");
    });
    return text;
}

} // namespace BFG_FOR
