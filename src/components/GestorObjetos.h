#pragma once

#include "core/Collection.h"
#include "core/DataSet.h"
#include "core/Database.h"
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <memory>

// The data-object component: makes data objects from the data dictionary
// (table "OBJETOS" of the reference database) and describes their fields.
//
// A field's value follows its type: "IMPORTE", "PORCENTAJE" and "REAL" hold
// a Currency, "ENTERO" a 32-bit integer, "TEXTO", "MARCA" and "EPIGRAFE"
// text. New objects hold "" or 0 by type.
//
// An unknown object or field is a RuntimeError (never an empty read or a
// lost write), so a misspelt name shows in the calling procedure's box.
class GestorObjetos {
public:
    virtual ~GestorObjetos() = default;

    // Loads the definitions of the named table. True when loaded.
    virtual bool booInicializar(Database& bd, const QString& strTabla) = 0;

    // Empties the caller's object and fills it with every field of the
    // definition, in order, with its default value.
    virtual void CrearObjeto(const QString& strObjeto, DataObject& objeto) const = 0;
    // A new object of that definition.
    DataObjectPtr objNuevoObjeto(const QString& strObjeto) const {
        auto objeto = std::make_shared<DataObject>(strObjeto);
        CrearObjeto(strObjeto, *objeto);
        return objeto;
    }

    // Reads and writes one field of the given object. AsignarValor converts
    // the value to the field's type (a text to an amount, an amount to an
    // integer, ...) and throws when it cannot.
    virtual void ObtenerValor(const QString& strObjeto, const QString& strCampo, Value& valor,
                              const DataObject& objeto) const = 0;
    virtual void AsignarValor(const QString& strObjeto, const QString& strCampo, const Value& valor,
                              DataObject& objeto) const = 0;
    Value vntValor(const QString& strObjeto, const QString& strCampo, const DataObject& objeto) const {
        Value v;
        ObtenerValor(strObjeto, strCampo, v, objeto);
        return v;
    }

    // Adds an independent copy of the object strObjeto of colDatos to
    // destino under the same name (replacing an object already there).
    virtual void CopiarObjeto(const QString& strObjeto, const DataSet& colDatos, DataSet& destino) const = 0;

    // Field names in definition order (texts, keyed by field name).
    virtual void colNombresCampos(const QString& strObjeto, Collection& nombres) const = 0;
    virtual QStringList lstNombresCampos(const QString& strObjeto) const = 0;

    // Field metadata.
    virtual QString strEtiquetaCampo(const QString& strObjeto, const QString& strCampo,
                                     const QString& strIdioma) const = 0;
    // The official box plus the object's thousands offset ("DEC_300" 1000,
    // "DEC_310" 2000, "DEC_331" 3000, "DEC_390" 4000, "DEC_391" 5000); 0 when the field has no box.
    virtual int lngCasillaCampo(const QString& strObjeto, const QString& strCampo) const = 0;
    virtual int intDecimalesCampo(const QString& strObjeto, const QString& strCampo) const = 0;
    virtual QString strTipoCampo(const QString& strObjeto, const QString& strCampo) const = 0;
    // "NO390": the field is left out of a model-390 filing; "INGRESO": the
    // field is filed only with a result to pay; "" otherwise.
    virtual QString strAtributoCampo(const QString& strObjeto, const QString& strCampo) const = 0;
    // The field's numeric code, unique across objects; 0 when it has none.
    virtual int lngCodigoCampo(const QString& strObjeto, const QString& strCampo) const = 0;
    // Maximum length of the field's text on screen; 0 when not limited.
    virtual int intLongitudCampo(const QString& strObjeto, const QString& strCampo) const = 0;

    virtual bool booExisteObjeto(const QString& strObjeto) const = 0;
    virtual bool booExisteCampo(const QString& strObjeto, const QString& strCampo) const = 0;
    virtual QStringList lstObjetos() const = 0;

    // Adds the object's values to destino keyed "K_" + field code (fields
    // without a code are passed over). booReemplazar: a key already present
    // is replaced; without it a key already present is a failure. True when
    // every value was added.
    virtual bool booAgregarValoresCodigo(const DataObject& objeto, const QString& strObjeto,
                                         Collection& destino, bool booReemplazar) const = 0;

    // One line per field, "caption = value", for the debug trace.
    virtual void VolcarObjeto(const QString& strObjeto, const DataObject& objeto, Collection& listado,
                              const QString& strIdioma) const = 0;
};
using GestorObjetosPtr = std::shared_ptr<GestorObjetos>;
