#pragma once

// Helpers shared by the files of the tax-calculation engine.
#include "components/GestorErrores.h"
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
// The findings of a validation as the filing check reports them: one
// collection each, keyed "OBJ", "CMP2", "TIP" ("GRAVE" or "AVISO") and
// "COD", and "TX1" to "TX3" where the finding has texts for the "%1" to
// "%3" of its message (the series and the row of an invoice series).
inline void agregarHallazgos(const ListaErrores& lista, Collection& hallazgos) {
    for (int i = 1; i <= lista.intNumeroErrores(); ++i) {
        const ErrorValidacionPtr e = lista.objError(i);
        auto hallazgo = std::make_shared<Collection>();
        hallazgo->add(Value(e->strObjeto), QStringLiteral("OBJ"));
        hallazgo->add(Value(e->objCampo->strNombre), QStringLiteral("CMP2"));
        hallazgo->add(Value(e->booAviso ? QStringLiteral("AVISO") : QStringLiteral("GRAVE")),
                      QStringLiteral("TIP"));
        hallazgo->add(Value(QString::number(e->lngCodigo)), QStringLiteral("COD"));
        const QString textos[] = {e->strTexto1, e->strTexto2, e->strTexto3};
        for (int t = 0; t < 3; ++t)
            if (!textos[t].isEmpty()) hallazgo->add(Value(textos[t]), QStringLiteral("TX%1").arg(t + 1));
        hallazgos.add(Value(hallazgo));
    }
}
} // namespace MotorIVA
