#pragma once

// Helpers shared by the files of the tax-calculation engine.
#include "core/Collection.h"
#include "core/Text.h"

#include <QString>

namespace MotorIVA {
// A field of a collection that may be a data object or a list row: its text,
// blanks trimmed; "" when the collection has no such field.
inline QString leer(const Collection& c, const char* campo) {
    const Value* v = c.find(QLatin1String(campo));
    return v && !v->isObject() ? trimBlanks(v->toText()) : QString();
}

inline bool mismoNombre(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace MotorIVA
