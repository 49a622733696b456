#pragma once

#include "Currency.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <variant>

// Base of every object that a Value or a Collection can hold by reference.
class SharedObject {
public:
    virtual ~SharedObject() = default;
};
using SharedObjectPtr = std::shared_ptr<SharedObject>;

// An untyped value: empty, text, currency amount, 32-bit integer or a shared
// object. Conversions are explicit and follow fixed rules that do not depend
// on the machine's locale.
class Value {
public:
    using Storage = std::variant<std::monostate, QString, Currency, std::int32_t, SharedObjectPtr>;
    enum class Kind { Empty, Text, Currency, Integer, Object };

    Value() = default;
    Value(const QString& text) : m_v(text) {}
    Value(const char* text) : m_v(QString::fromUtf8(text)) {}
    Value(Currency amount) : m_v(amount) {}
    Value(std::int32_t number) : m_v(number) {}
    Value(bool) = delete; // flags are not values: say what is stored
    template <class T> Value(std::shared_ptr<T> object) : m_v(SharedObjectPtr(std::move(object))) {}

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isText() const { return kind() == Kind::Text; }
    bool isCurrency() const { return kind() == Kind::Currency; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isObject() const { return kind() == Kind::Object; }

    // Text: empty -> "", currency -> plain decimal text, integer -> digits.
    // An object has no text and throws.
    QString toText() const;
    // Currency: empty -> 0, text -> plain decimal text (throws when it is not), integer -> exact.
    Currency toCurrency() const;
    // Integer: empty -> 0, text -> plain decimal rounded half to even, currency -> half to even;
    // outside the 32-bit range throws.
    std::int32_t toInt() const;
    SharedObjectPtr toObject() const; // throws unless an object
    template <class T> std::shared_ptr<T> as() const {
        auto p = std::dynamic_pointer_cast<T>(toObject());
        if (!p) throwWrongObject();
        return p;
    }

    bool operator==(const Value& other) const { return m_v == other.m_v; }
    const Storage& storage() const { return m_v; }

private:
    [[noreturn]] static void throwWrongObject();
    Storage m_v;
};
