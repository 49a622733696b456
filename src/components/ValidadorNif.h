#pragma once

#include <QString>
#include <memory>

// The NIF checker: normalises, validates and classifies a Spanish tax
// identification number.
//
// Normalising: upper case; blanks, dots, hyphens and slashes removed; with
// the option set, the digits of a DNI (8) or of a NIE after its letter (7)
// padded on the left with zeros.
//
// Valid: a DNI (8 digits and the check letter), a NIE (X, Y or Z, 7 digits
// and the check letter), a NIF of the letters K, L or M (7 digits and the
// check letter), or a CIF (an entity letter, 7 digits and a control digit
// or letter as the entity letter requires).
//
// Kinds a simplified-regime declarant may hold: A an individual with a
// Spanish number (DNI, K, L, M), B a foreigner (NIE), C an entity whose
// income is attributed to its members (CIF letters E and J).
class ValidadorNif {
public:
    virtual ~ValidadorNif() = default;

    // The option: pad the digits with zeros when normalising.
    virtual void booOpcion(bool booRellenarCeros) = 0;
    virtual void FijarNif(const QString& strNif) = 0;
    virtual QString strNifNormalizado() const = 0;
    virtual bool booValido() const = 0;
    virtual bool booTipoNifA() const = 0;
    virtual bool booTipoNifB() const = 0;
    virtual bool booTipoNifC() const = 0;
};

// A new NIF checker (short-lived: one per use).
std::unique_ptr<ValidadorNif> nuevoValidadorNif();
