#pragma once

#include "components/GestorObjetos.h"
#include "core/CaselessKey.h"

#include <QHash>
#include <vector>

// Our data-object component over the data dictionary of the reference
// database. Every lookup is hashed: filing runs them hundreds of times per return.
class GestorObjetosBD : public GestorObjetos {
public:
    bool booInicializar(Database& bd, const QString& strTabla) override;

    void CrearObjeto(const QString& strObjeto, DataObject& objeto) const override;
    void ObtenerValor(const QString& strObjeto, const QString& strCampo, Value& valor,
                      const DataObject& objeto) const override;
    void AsignarValor(const QString& strObjeto, const QString& strCampo, const Value& valor,
                      DataObject& objeto) const override;
    void CopiarObjeto(const QString& strObjeto, const DataSet& colDatos, DataSet& destino) const override;
    void colNombresCampos(const QString& strObjeto, Collection& nombres) const override;
    QStringList lstNombresCampos(const QString& strObjeto) const override;
    QString strEtiquetaCampo(const QString& strObjeto, const QString& strCampo,
                             const QString& strIdioma) const override;
    int lngCasillaCampo(const QString& strObjeto, const QString& strCampo) const override;
    int intDecimalesCampo(const QString& strObjeto, const QString& strCampo) const override;
    QString strTipoCampo(const QString& strObjeto, const QString& strCampo) const override;
    QString strAtributoCampo(const QString& strObjeto, const QString& strCampo) const override;
    int lngCodigoCampo(const QString& strObjeto, const QString& strCampo) const override;
    int intLongitudCampo(const QString& strObjeto, const QString& strCampo) const override;
    bool booExisteObjeto(const QString& strObjeto) const override;
    bool booExisteCampo(const QString& strObjeto, const QString& strCampo) const override;
    QStringList lstObjetos() const override;
    bool booAgregarValoresCodigo(const DataObject& objeto, const QString& strObjeto, Collection& destino,
                                 bool booReemplazar) const override;
    void VolcarObjeto(const QString& strObjeto, const DataObject& objeto, Collection& listado,
                      const QString& strIdioma) const override;

    // A field's value converted to the field's type (what AsignarValor stores).
    static Value valorTipado(const QString& strTipo, const Value& valor);
    static Value valorInicial(const QString& strTipo);
    static bool booTipoImporte(const QString& strTipo);

private:
    struct Campo {
        QString nombre;
        QString tipo;
        int decimales = 0;
        int casilla = 0;
        int codigo = 0;
        QString atributo;
        int longitud = 0;
        QString txtCas;
        QString txtEus;
        QString claveCodigo; // "K_" and the code, the key of its value among the codes
        int indice = 0;      // its position among the object's fields, from 0
    };
    struct Objeto {
        QString nombre;
        std::vector<Campo> campos;
        QHash<CaselessKey, int> indice; // field name without regard to case -> index
        // Every field at its initial value, copied by CrearObjeto.
        std::shared_ptr<const DataObject> nuevo;
    };

    const Objeto& objeto(const QString& strObjeto) const;
    const Campo& campo(const QString& strObjeto, const QString& strCampo) const;
    // The field's value where an object made from the definition keeps it
    // (at the field's own position, under the definition's very name);
    // nullptr when the object holds it elsewhere or not at all.
    static const Value* valorEnSuSitio(const DataObject& objeto, const Campo& c);

    QHash<CaselessKey, Objeto> m_objetos; // object name without regard to case -> definition
    // Which loading of the dictionary m_objetos holds: a number no other
    // loading of any instance had (0: none loaded).
    quint64 m_carga = 0;
    QStringList m_orden;
};
