/*
 * Declares a NIF validator: FijarNif stores the number and booOpcion whether digits are padded
 * with zeros, for the queries that follow.
 */
#pragma once

#include "components/ValidadorNif.h"

class ValidadorNifImpl : public ValidadorNif {
public:
    void booOpcion(bool booRellenarCeros) override { m_rellenar = booRellenarCeros; }
    void FijarNif(const QString& strNif) override;
    QString strNifNormalizado() const override;
    bool booValido() const override;
    bool booTipoNifA() const override;
    bool booTipoNifB() const override;
    bool booTipoNifC() const override;

    // Upper case without separators; with relleno the digits padded with zeros.
    static QString normalizar(const QString& nif, bool relleno);
    // Expects a number already normalised with zero padding.
    static bool valido(const QString& normalizadoConCeros);

private:
    QString m_nif;
    // False until booOpcion sets it, so digits are not padded by default.
    bool m_rellenar = false;
};
