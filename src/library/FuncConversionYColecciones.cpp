/*
 * Converts Currency amounts to and from screen, database and file text, with the number of
 * decimals chosen by the caller. Reading screen text runs SepararNumeroEnPartes, then
 * curFormarCurrency, then curRedondear. Writing runs curRedondear, then fixedParts, then the
 * optional grouping, then the decimal separator. The database and file forms reuse the screen form
 * without grouping and replace its "," with "."; most routines return their trap's default, zero
 * or "", on failure.
 */
#include "FuncConversionYColecciones.h"

#include "LibraryInternal.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"

using LibraryInternal::isDigit;

namespace {

int clampDecimals(int decimals) {
    return decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals);
}

// The amount as its integer digits and exactly four decimals, unsigned.
void fixedParts(Currency amount, QString& sign, QString& whole, QString& fraction) {
    const std::int64_t ticks = amount.ticks();
    // Negating through unsigned arithmetic keeps the most negative tick count from overflowing.
    const unsigned long long magnitude =
        ticks < 0 ? 0ULL - static_cast<unsigned long long>(ticks) : static_cast<unsigned long long>(ticks);
    sign = ticks < 0 ? QStringLiteral("-") : QString();
    whole = QString::number(magnitude / Currency::kScale);
    // The remainder is padded to four digits, so -123456 ticks give "-", "12" and "3456".
    fraction = QStringLiteral("%1").arg(magnitude % Currency::kScale, 4, 10, QLatin1Char('0'));
}

} // namespace

namespace FuncConversionYColecciones {

QString strSeparadorDecimal() {
    return QStringLiteral(",");
}

QString strSeparadorMiles() {
    // The decimal separator is fixed at ",", so this always gives ".".
    return strSeparadorDecimal() == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
}

void SepararNumeroEnPartes(const QString& text, const QString& decimalSeparator, QString& sign,
                           QString& integerDigits, QString& fractionDigits, int maxFractionDigits) {
    trappedVoid(QStringLiteral("Separar Numero en Partes"), [&] {
        sign.clear();
        integerDigits.clear();
        fractionDigits.clear();
        QString t = trimBlanks(text);
        if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) {
            sign = t.left(1);
            // The sign is blanked rather than removed, and the loop below skips the blank as a
            // non-digit.
            t[0] = QLatin1Char(' ');
        }
        bool inFraction = false;
        const bool oneChar = decimalSeparator.size() == 1;
        // A later separator only keeps the fraction state, and other non-digits are dropped:
        // "-1.234,5" with "," gives "-", "1234" and "5". A separator longer than one character
        // never matches, so every digit goes to the integer part.
        for (QChar c : t) {
            if (oneChar && c == decimalSeparator[0])
                inFraction = true;
            else if (isDigit(c))
                (inFraction ? fractionDigits : integerDigits).append(c);
        }
        if (sign == QLatin1String("+")) sign.clear();
        if (integerDigits.isEmpty()) integerDigits = QStringLiteral("0");
        if (fractionDigits.isEmpty()) fractionDigits = QStringLiteral("0");
        // Extra decimals are cut, not rounded.
        if (maxFractionDigits > 0 && fractionDigits.size() > maxFractionDigits)
            fractionDigits.truncate(maxFractionDigits);
    });
}

Currency curFormarCurrency(const QString& sign, const QString& integerDigits, const QString& fractionDigits) {
    return trapped(QStringLiteral("Formar Currency"), Currency(), [&] {
        const QString whole = trimBlanks(integerDigits);
        const QString fraction = trimBlanks(fractionDigits);
        Currency amount;
        if (!whole.isEmpty()) amount = LibraryInternal::currencyFromText(whole);
        if (!fraction.isEmpty()) {
            Currency part = LibraryInternal::currencyFromText(fraction);
            // Each fraction digit divides by ten once, so "05" becomes 0.05 while "5" becomes 0.5.
            for (qsizetype i = 0; i < fraction.size(); ++i)
                part = part.dividedBy(10);
            amount += part;
        }
        // Any sign other than "-" leaves the amount positive.
        if (trimBlanks(sign) == QLatin1String("-")) amount = -amount;
        return amount;
    });
}

Currency curRedondear(Currency amount, std::int16_t decimals) {
    return trapped(QStringLiteral("Redondear"), Currency(), [&] {
        if (amount.isZero()) return amount;
        const bool negative = amount.isNegative();
        const Currency magnitude = negative ? -amount : amount;
        const int places = clampDecimals(decimals);
        if (places >= 4) return amount;
        std::int64_t unit = 1;
        for (int i = places; i < 4; ++i)
            unit *= 10;
        const std::int64_t ticks = magnitude.ticks();
        // unit is 10^(4 - places), and only the first dropped digit decides. At two decimals,
        // 12349 ticks round down to 12300 and 12350 round up to 12400. The magnitude is rounded
        // before the sign is restored, so halves move away from zero.
        const int dropped = static_cast<int>(ticks / (unit / 10) % 10);
        Currency rounded = Currency::fromTicks(ticks / unit * unit);
        if (dropped >= 5) rounded += Currency::fromTicks(unit);
        return negative ? -rounded : rounded;
    });
}

QString strPonerSeparadoresMiles(const QString& digits) {
    return trapped(QStringLiteral("Poner Separadores Miles"), QString(), [&] {
        const QString d = trimBlanks(digits);
        const QString separator = strSeparadorMiles();
        QString out;
        int copied = 0;
        for (qsizetype i = d.size() - 1; i >= 0; --i) {
            out.prepend(d[i]);
            // Counting from the right, a separator goes before every third character except at the
            // start: "1234567" becomes "1.234.567".
            if (++copied % 3 == 0 && i > 0) out.prepend(separator);
        }
        return out;
    });
}

QString strCurrencyMEM_PAN(Currency amount, bool thousands, std::int16_t decimals, bool showZero) {
    QString result;
    trappedVoid(QStringLiteral("MEM->PAN (currency)"), [&] {
        const int places = clampDecimals(decimals);
        // Zero gives "" unless showZero is set; the test uses the amount before rounding.
        if (amount.isZero() && !showZero) return;
        const Currency rounded = curRedondear(amount, static_cast<std::int16_t>(places));
        QString sign, whole, fraction;
        fixedParts(rounded, sign, whole, fraction);
        if (thousands) whole = strPonerSeparadoresMiles(whole);
        // The amount is already rounded, so cutting the four fixed decimals loses nothing; with
        // places 0 no decimal separator is written.
        fraction.truncate(places);
        result = sign + whole;
        if (!fraction.isEmpty()) result += strSeparadorDecimal() + fraction;
    });
    return result;
}

bool booMilesPantalla(const QString& tipoCampo, int decimals) {
    if (tipoCampo == QLatin1String("IMPORTE")) return true;
    // A whole number with thousands points would read back as decimals ("1.000").
    return decimals > 0 && tipoCampo == QLatin1String("REAL");
}

QString strCurrencyMEM_BAS(Currency amount, std::int16_t decimals) {
    QString result;
    trappedVoid(QStringLiteral("MEM->BAS (currency)"), [&] {
        result = strCurrencyMEM_PAN(amount, false, decimals, false);
        // So zero comes out as "", and 1234.5 with two decimals as "1234.50".
        result.replace(strSeparadorDecimal(), QStringLiteral("."));
    });
    return result;
}

QString strCurrencyMEM_FIC(Currency amount, std::int16_t decimals) {
    return trapped(QStringLiteral("MEM->FIC (currency)"), QString(),
                   [&] { return strCurrencyMEM_BAS(amount, decimals); });
}

Currency curPAN_MEM(const QString& text, std::int16_t decimals) {
    return trapped(QStringLiteral("PAN->MEM (currency)"), Currency(), [&] {
        const QString t = trimBlanks(text);
        if (t.isEmpty()) return Currency();
        QString sign, whole, fraction;
        SepararNumeroEnPartes(t, strSeparadorDecimal(), sign, whole, fraction, 4);
        // At most four decimals are kept, cut rather than rounded, before rounding to decimals:
        // "1.234,567" with 2 gives 1234.57.
        return curRedondear(curFormarCurrency(sign, whole, fraction), decimals);
    });
}

std::int32_t lngPAN_MEM(const QString& text) {
    return trapped(QStringLiteral("PAN->MEM (long)"), std::int32_t(0), [&] {
        // A decimal reader: blanks ignored, optional sign, digits, one "."
        // and digits; reading stops at the first other character.
        QString t;
        t.reserve(text.size());
        for (QChar c : text)
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) t.append(c);
        bool negative = false;
        QString whole, fraction;
        LibraryInternal::scanPlainNumber(t, negative, whole, fraction); // stops at the first other character
        if (whole.isEmpty() && fraction.isEmpty()) return std::int32_t(0);
        return LibraryInternal::int32HalfEven(negative, whole, fraction);
    });
}

std::int32_t lngBAS_MEM(const QString& text) {
    return lngPAN_MEM(text);
}

} // namespace FuncConversionYColecciones
