/*
 * Turns a Value into text, currency, integer or object, throwing a RuntimeError with a number when
 * the stored kind cannot convert: 13 for mismatched types, 6 for integer overflow, 424 when an
 * object is required. Integer conversion goes through currency, so text and amounts share one
 * rounding rule.
 */
#include "Value.h"

#include "RuntimeError.h"

namespace {
// Reached for an object asked for text, currency or integer, and for text that is not plain
// decimal.
[[noreturn]] void mismatch() {
    throw RuntimeError(QStringLiteral("No coinciden los tipos"), 13);
}

// Range check before narrowing: 2147483648 throws instead of wrapping to a negative number.
std::int32_t toInt32(std::int64_t v) {
    if (v > INT32_MAX || v < INT32_MIN) throw RuntimeError(QStringLiteral("Desbordamiento"), 6);
    return static_cast<std::int32_t>(v);
}
} // namespace

void Value::throwWrongObject() {
    throw RuntimeError(QStringLiteral("El objeto no es del tipo esperado"), 13);
}

QString Value::toText() const {
    switch (kind()) {
    case Kind::Empty:
        return QString();
    case Kind::Text:
        return std::get<QString>(m_v);
    case Kind::Currency:
        return std::get<Currency>(m_v).toPlainText();
    case Kind::Integer:
        return QString::number(std::get<std::int32_t>(m_v));
    case Kind::Object:
        break;
    }
    // Only an object gets here, since every other kind returns inside the switch.
    mismatch();
}

Currency Value::toCurrency() const {
    switch (kind()) {
    case Kind::Empty:
        return Currency();
    case Kind::Text: {
        Currency c;
        if (!Currency::tryFromPlainText(std::get<QString>(m_v), c)) mismatch();
        return c;
    }
    case Kind::Currency:
        return std::get<Currency>(m_v);
    case Kind::Integer:
        return Currency::fromUnits(std::get<std::int32_t>(m_v));
    case Kind::Object:
        break;
    }
    mismatch();
}

std::int32_t Value::toInt() const {
    switch (kind()) {
    case Kind::Empty:
        return 0;
    case Kind::Integer:
        return std::get<std::int32_t>(m_v);
    case Kind::Text:
    case Kind::Currency:
        // Text is parsed as currency first, so bad text throws 13 before any rounding; "2.5"
        // rounds half to even to 2 and "3.5" to 4, then the range is checked.
        return toInt32(toCurrency().toIntegerHalfEven());
    case Kind::Object:
        break;
    }
    mismatch();
}

SharedObjectPtr Value::toObject() const {
    // Kept apart from the type check in as<T>(), so a missing object (424) and an object of the
    // wrong type (13) give different errors.
    if (kind() != Kind::Object) throw RuntimeError(QStringLiteral("Se requiere un objeto"), 424);
    return std::get<SharedObjectPtr>(m_v);
}
