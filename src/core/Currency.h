#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// A fixed-point amount: a signed 64-bit count of ten-thousandths. Every
// operation is checked: a result outside the range throws RuntimeError.
// There is no conversion from double; amounts come from integers or text.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromTicks(std::int64_t ticks) {
        Currency c;
        c.m_ticks = ticks;
        return c;
    }
    static Currency fromUnits(std::int64_t units); // whole units (euros)
    // Plain decimal text: optional sign, digits, optional "." and decimals.
    // More than four decimals round half away from zero. Throws on anything else.
    static Currency fromPlainText(const QString& text);
    static bool tryFromPlainText(const QString& text, Currency& out);

    static constexpr Currency max() { return fromTicks(INT64_MAX); }
    static constexpr Currency min() { return fromTicks(INT64_MIN); }

    constexpr std::int64_t ticks() const { return m_ticks; }
    constexpr bool isZero() const { return m_ticks == 0; }
    constexpr bool isNegative() const { return m_ticks < 0; }

    // The database's normal form: "." decimals, no grouping, no leading or
    // trailing zeros, "0" for zero ("-12.5", "0.25", "3").
    QString toPlainText() const;
    // Fixed number of decimals (0 to 4) after rounding half away from zero, "." decimals.
    QString toFixedText(int decimals) const;

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency operator*(Currency other) const; // rounded half away from zero to 4 decimals
    Currency operator*(std::int64_t factor) const;
    // Quotient rounded half away from zero to 4 decimals; division by zero throws.
    Currency dividedBy(Currency divisor) const;
    Currency dividedBy(std::int64_t divisor) const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    constexpr auto operator<=>(const Currency&) const = default;

    // Named roundings.
    Currency roundedHalfAwayFromZero(int decimals) const; // decimals 0..4
    Currency truncated(int decimals) const;               // towards zero
    Currency abs() const;
    // Whole number, half to even (the integer conversions of the original platform).
    std::int64_t toIntegerHalfEven() const;
    // Whole number, half away from zero.
    std::int64_t toIntegerHalfAwayFromZero() const;

private:
    std::int64_t m_ticks = 0;
};
