#pragma once

#include "core/Collection.h"

#include <QString>
#include <memory>

class ctrlLista;

// One column of a record list: the definition row it was read from and the
// fields taken from it. Only the list control and its dialogs fill it.
class clsControlLista : public SharedObject {
public:
    clsControlLista() = default;

    // The definition row, keyed by column name.
    void setColPropiedades(const CollectionPtr& row) { m_colPropiedades = row; }

    // The row's value under a key; a missing key throws.
    Value Propiedad(const QString& p_varClave) const;
    // Typed reads: "" or 0 when the row has no value under the key; a value
    // that does not convert throws.
    QString strPropiedad(const QString& p_varClave) const;
    qint32 lngPropiedad(const QString& p_varClave) const;
    qint16 intPropiedad(const QString& p_varClave) const;
    Currency curPropiedad(const QString& p_varClave) const;
    double dblPropiedad(const QString& p_varClave) const;
    // True when the row has the key (the value is copied out when asked).
    bool booExiste(const QString& p_varClave, Value* p_varValor = nullptr) const;
    // True when the row has a non-null value under the key.
    bool booTieneValor(const QString& p_varClave, Value* p_varValor = nullptr) const;

    const QString& strNombre() const { return m_strNombre; }
    int intIndex() const { return m_intIndex; }
    const QString& strTabla() const { return m_strTabla; }
    const QString& strOrigenDato() const { return m_strOrigenDato; }
    qint32 lngAncho() const { return m_lngAncho; }
    bool booFijo() const { return m_booFijo; }
    bool booIndice() const { return m_booIndice; }
    const QString& strEtiqueta() const { return m_strEtiqueta; }
    bool booCabecera() const { return m_booCabecera; }
    const QString& strAlineacion() const { return m_strAlineacion; }
    int intMaxLong() const { return m_intMaxLong; }
    const QString& strTipoDato() const { return m_strTipoDato; }
    bool booEsClave() const { return m_booEsClave; }

    // Type predicates over strTipoDato (codes compared exactly).
    bool booTexto() const;
    bool booNumerico() const;
    bool booNumericoEntero() const;
    bool booNumericoNum() const;
    bool booNumericoLng() const;
    bool booNumericoCur() const;
    bool booNumericoDecimal() const;
    bool booNumericoDoble() const;
    bool booImporte() const;
    bool booPorcentaje() const;
    bool booFecha() const;
    bool booBooleano() const;

    // Appends {CAMPO, TIPO_ORDEN} to an order collection; false after a
    // failure, which is shown in a box titled "Establecer Orden".
    bool booEstablecerOrden(const QString& p_strCampo, const CollectionPtr& p_colOrden,
                            const QString& p_strTipoOrden = QStringLiteral("ASC")) const;

private:
    friend class ctrlLista;

    CollectionPtr m_colPropiedades;
    QString m_strNombre;
    int m_intIndex = 0;
    QString m_strTabla;
    QString m_strOrigenDato;
    qint32 m_lngAncho = 0;
    bool m_booFijo = false;
    bool m_booIndice = false;
    QString m_strEtiqueta;
    bool m_booCabecera = false;
    QString m_strAlineacion;
    int m_intMaxLong = 0;
    QString m_strTipoDato;
    bool m_booEsClave = false;
};

using clsControlListaPtr = std::shared_ptr<clsControlLista>;
