#pragma once

#include "core/Collection.h"
#include "core/Value.h"

#include <QString>
#include <functional>
#include <memory>

class GestorErrores;

// The field a validation finding is about.
class CampoObjeto : public SharedObject {
public:
    QString strNombre; // field name ("$GENERAL" for the object as a whole)
    QString strValor;  // the field's value as text
};
using CampoObjetoPtr = std::shared_ptr<CampoObjeto>;

// The texts of an error code in both languages.
class MensajeError : public SharedObject {
public:
    int lngCodigo = 0;
    QString strDesCas;
    QString strDesEus;
    bool booAviso = false; // the code is a warning by definition
};
using MensajeErrorPtr = std::shared_ptr<MensajeError>;

// A field's description in both languages.
class DescripcionCampo : public SharedObject {
public:
    QString strDesCas;
    QString strDesEus;
};
using DescripcionCampoPtr = std::shared_ptr<DescripcionCampo>;

// One finding of a validation: a blocking error or a warning.
class ErrorValidacion : public SharedObject {
public:
    int lngCodigo = 0;
    QString strObjeto;
    CampoObjetoPtr objCampo = std::make_shared<CampoObjeto>();
    bool booAviso = false; // a warning rather than a blocking error
    int lngFila = 0;       // row and column of a finding in a grid, 0 otherwise
    int lngColumna = 0;
    QString strTexto1, strTexto2, strTexto3; // replace "%1" to "%3" in the message text

    // The message to show, in the language ("E" Basque, otherwise Spanish):
    // the code's text with "%1" to "%3" replaced and, when the field has a
    // description, the description in brackets. strCampo receives the name
    // of the field concerned.
    QString strMsgBox(const GestorErrores& gestor, const QString& strIdioma, QString& strCampo) const;
};
using ErrorValidacionPtr = std::shared_ptr<ErrorValidacion>;

// An error list, filled by a validation and read by the screens.
class ListaErrores : public SharedObject {
public:
    enum Gravedad { SegunDefinicion = 0, Error = 1, Aviso = 2 };
    // avisoPorCodigo tells whether a code is a warning by definition; without
    // it every finding added "by definition" is a blocking error.
    explicit ListaErrores(std::function<bool(int)> avisoPorCodigo = {});

    // Adds a finding. intGravedad: 0 as the code's definition says, 1 a
    // blocking error, 2 a warning.
    ErrorValidacionPtr AgregarError(int lngCodigo, const QString& strObjeto, int intGravedad,
                                    const QString& strCampo, const QString& strValor = QString(),
                                    int lngFila = 0, int lngColumna = 0, const QString& strTexto1 = QString(),
                                    const QString& strTexto2 = QString(),
                                    const QString& strTexto3 = QString());

    // Every finding, errors and warnings, in the order added (ErrorValidacion objects).
    Collection& colErrores() { return m_errores; }
    const Collection& colErrores() const { return m_errores; }
    // The first blocking error and the first warning; nullptr when there is none.
    ErrorValidacionPtr objPrimerError() const;
    ErrorValidacionPtr objPrimerAviso() const;
    ErrorValidacionPtr objError(int posicion) const; // from 1
    int intNumeroErrores() const { return m_errores.count(); }
    bool booHayErrores() const { return objPrimerError() != nullptr; }

private:
    std::function<bool(int)> m_avisoPorCodigo;
    Collection m_errores;
};
using ListaErroresPtr = std::shared_ptr<ListaErrores>;

// The error component: error lists and the texts of error codes and fields.
class GestorErrores {
public:
    virtual ~GestorErrores() = default;

    // Properties set before booInicializar: the error table, the object
    // master table, the data dictionary table and the reference database.
    QString strListaErrores;
    QString strMaestroObjetos;
    QString strObjetos;
    QString strRutaBD;

    // Loads the error texts and the descriptions. True when loaded.
    virtual bool booInicializar() = 0;

    virtual ListaErroresPtr objNuevaListaErrores() const = 0;
    // The texts of an error code; an unknown code is a RuntimeError.
    virtual MensajeErrorPtr objMensajeError(int lngCodigo) const = 0;
    // The description of an object's field (of the object itself for the
    // field "$GENERAL"); empty texts when there is none.
    virtual DescripcionCampoPtr objDescripcionCampo(const QString& strObjeto,
                                                    const QString& strCampo) const = 0;
};
using GestorErroresPtr = std::shared_ptr<GestorErrores>;
