/*
 * Does exact arithmetic on amounts counted in ten-thousandths: each operation widens to __int128
 * and narrows through checked, which throws when the result leaves the 64-bit range. divRound
 * gives the half-away-from-zero rounding of multiplication, division and roundedHalfAwayFromZero;
 * toPlainText builds on toFixedText.
 */
#include "Currency.h"

#include "RuntimeError.h"

namespace {
[[noreturn]] void overflow() {
    throw RuntimeError(QStringLiteral("Desbordamiento"), 6);
}

std::int64_t checked(__int128 value) {
    if (value > INT64_MAX || value < INT64_MIN) overflow();
    return static_cast<std::int64_t>(value);
}

// Divides rounding half away from zero.
__int128 divRound(__int128 num, __int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Division truncates toward zero, so a remainder of at least half the divisor moves the
    // quotient one step outward: -25 / 10 gives -2, remainder 5, hence -3.
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) r = -r;
    if (2 * r >= den) q += (num < 0 ? -1 : 1);
    return q;
}

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};
} // namespace

Currency Currency::fromUnits(std::int64_t units) {
    return fromTicks(checked(__int128(units) * kScale));
}

bool Currency::tryFromPlainText(const QString& text, Currency& out) {
    qsizetype i = 0, n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    __int128 whole = 0;
    int digits = 0;
    // isDigit also accepts digits of other scripts, hence the ASCII test; stopping once whole
    // passes the 64-bit maximum keeps long digit runs from overflowing.
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
        whole = whole * 10 + (text[i].unicode() - '0');
        if (whole > __int128(INT64_MAX)) return false;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
            int d = text[i].unicode() - '0';
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = d >= 5; // the first dropped digit decides
                ++fracDigits;
            }
        }
    }
    // digits counts both parts, so "5." and ".5" pass while "", "-" and "." fail, as does any
    // surrounding space.
    if (i != n || digits == 0) return false;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    // Rounding acts on the magnitude before the sign, so it goes away from zero: "-1.23456" keeps
    // 2345, adds 1 for the 6 and gives -12346.
    __int128 ticks = whole * kScale + frac + (roundUp ? 1 : 0);
    if (negative) ticks = -ticks;
    if (ticks > INT64_MAX || ticks < INT64_MIN) return false;
    out = fromTicks(static_cast<std::int64_t>(ticks));
    return true;
}

Currency Currency::fromPlainText(const QString& text) {
    Currency c;
    if (!tryFromPlainText(text, c))
        throw RuntimeError(QStringLiteral("No coinciden los tipos: '%1' no es un importe.").arg(text), 13);
    return c;
}

QString Currency::toFixedText(int decimals) const {
    Currency r = roundedHalfAwayFromZero(decimals);
    // The magnitude in unsigned 128 bits lets the minimum amount negate without overflow; an
    // amount rounded to zero has no negative ticks, so no "-0" appears.
    unsigned __int128 mag = r.m_ticks < 0 ? -(__int128)r.m_ticks : r.m_ticks;
    auto whole = static_cast<unsigned long long>(mag / kScale);
    auto frac = static_cast<unsigned long long>(mag % kScale);
    QString s = QString::number(whole);
    if (decimals > 0) {
        // After rounding, the digits cut off are zeros: 1.2345 at 2 decimals becomes 12300 ticks,
        // and frac 2300 is cut to "23".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0')).left(decimals);
        s += QLatin1Char('.') + f;
    }
    if (r.m_ticks < 0) s.prepend(QLatin1Char('-'));
    return s;
}

QString Currency::toPlainText() const {
    QString s = toFixedText(4);
    // toFixedText(4) always ends in four decimals, so only fractional zeros go: 3 gives "3.0000",
    // then "3.", then "3".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

Currency Currency::operator+(Currency o) const {
    return fromTicks(checked(__int128(m_ticks) + o.m_ticks));
}
Currency Currency::operator-(Currency o) const {
    return fromTicks(checked(__int128(m_ticks) - o.m_ticks));
}
Currency Currency::operator-() const {
    return fromTicks(checked(-__int128(m_ticks)));
}
Currency Currency::operator*(Currency o) const {
    // Multiplying ticks squares the scale, so one division by kScale restores it: 1.5 times 2.5 is
    // 15000 × 25000 / 10000 = 37500, or 3.75.
    return fromTicks(checked(divRound(__int128(m_ticks) * o.m_ticks, kScale)));
}
Currency Currency::operator*(std::int64_t f) const {
    return fromTicks(checked(__int128(m_ticks) * f));
}

Currency Currency::dividedBy(Currency d) const {
    if (d.m_ticks == 0) throw RuntimeError(QStringLiteral("División por cero"), 11);
    // The numerator is scaled up first so the quotient stays in ticks: 1 divided by 3 is 100000000
    // / 30000, 3333.33, rounded to 3333.
    return fromTicks(checked(divRound(__int128(m_ticks) * kScale, d.m_ticks)));
}

Currency Currency::dividedBy(std::int64_t d) const {
    if (d == 0) throw RuntimeError(QStringLiteral("División por cero"), 11);
    return fromTicks(checked(divRound(m_ticks, d)));
}

Currency Currency::roundedHalfAwayFromZero(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    std::int64_t unit = kScale / kPow10[decimals];
    return fromTicks(checked(divRound(m_ticks, unit) * unit));
}

Currency Currency::truncated(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    std::int64_t unit = kScale / kPow10[decimals];
    return fromTicks(m_ticks / unit * unit);
}

Currency Currency::abs() const {
    return m_ticks < 0 ? -*this : *this;
}

std::int64_t Currency::toIntegerHalfAwayFromZero() const {
    return static_cast<std::int64_t>(divRound(m_ticks, kScale));
}

std::int64_t Currency::toIntegerHalfEven() const {
    std::int64_t q = m_ticks / kScale;
    std::int64_t r = m_ticks % kScale;
    std::int64_t ar = r < 0 ? -r : r;
    // Exactly half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, -3.5 gives -4.
    if (ar > kScale / 2 || (ar == kScale / 2 && (q % 2 != 0))) q += (m_ticks < 0 ? -1 : 1);
    return q;
}
