#pragma once

// The filing object: validates one open return or a selection of listed
// returns for filing, and writes the block of records of each return into
// the print module's data file. One object serves one filing action (the
// return editor's filing command, or the filing list while it is open); it
// keeps no state between calls besides its three members.
//
// It works on the run's globals (varGlobal()): the data-object, tax,
// record-format and message components, the user database and the
// reference lists. Every operation reports its own failures in a box titled
// with its name and returns False.

#include "core/Collection.h"
#include "core/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>

class GestorPresentaciones;

class ClsPresentacion {
public:
    ClsPresentacion() = default;

    // Language of the texts, "C" or "E".
    QString strIdioma = QStringLiteral("C");
    // The presentation component's notice about the online filing service
    // was shown in the last run; False at the start of every run.
    bool booVenzaNetMostrado = false;

    // --- validation
    // The rows of the filing list (collections of column texts) selected for
    // the destination "I" (Internet) or any other (printing). True when they
    // may be filed; the texts (refusals, or warnings with True) are appended.
    bool booValidarSeleccion(const Collection& p_colDatos, QString p_strTipo, Collection& p_colErrores);
    // The return the editor has open. False refuses with the texts; True may
    // come with warning texts.
    bool booValidarPresentacion(DataSet& p_colDatos, QString p_strTipo, Collection& p_colErrores);

    // --- filing run and payment form (not written yet: they fail as such)
    bool booRealizarPresentacion(Collection& p_colDatos, QString p_strTipo, bool& p_booRefrescar,
                                 GestorPresentaciones*& p_objPresentacion);
    bool booModificarFormaPago(GestorPresentaciones* p_objPresentacion, Collection& p_colDatos);

    // --- the data file, used by the preparation of a run
    // The model of the return in hand ("300" ... "391"), set by the run for
    // each return before its block is written.
    void FijarModeloPresentacion(const QString& strModelo) { strModeloPresentacion = strModelo; }
    // Builds the whole block of one return (header, boxes, invoice series,
    // pro-rata rows) and appends it to the data file. Any failure fails the
    // return and leaves the file as it was: no partial block.
    bool booCrearFichero(DataSet& colDatos, const QString& strFichero, const QString& strDestino);

    // How a listed return is loaded for validation (the declarant and the
    // stored return of the row's key into the empty data set); False when
    // it does not exist or cannot be read. Tests and the start-up wiring set it.
    using CargadorDeclaracion = std::function<bool(const Collection& fila, DataSet& colDatos)>;
    static void FijarCargadorDeclaracion(CargadorDeclaracion cargador);

private:
    // Header values and records.
    bool booCargarMAC(DataSet& colDatos, Collection& colClaves, bool booCuenta);
    bool booGuardarRegistros(QStringList& colLineas, const QString& strFichero);
    // Box records.
    bool booCargarPartidas(DataSet& colDatos, QStringList& colLineas);
    bool booRecuperarPartidas(const QString& strObjeto, DataSet& colDatos, QStringList& colLineas);
    // Invoice series and pro-rata rows.
    bool booCargarFacturas(DataSet& colDatos, QStringList& colLineas, const QString& strTipo);
    bool booRecuperarFacturas(DataSet& colDatos, int intSerie, const QString& strTipo, QString& strSerie,
                              int& lngInicio, int& lngFin);
    bool booCargarProrratas(DataSet& colDatos, QStringList& colLineas);

    // Validation.
    bool booValidarModelos(const QString& strModelo, DataSet& colDatos, Collection& colErrores,
                           bool booIdentificacion);
    void voidTransformarErrores(const Collection& colHallazgos, Collection& colErrores,
                                bool booIdentificacion, const QString& strIdentificacion, bool& booGrave);
    bool booRecuperarDeclaracion(const Collection& fila, DataSet& colDatos);
    bool booComprobarDuplicados(const Collection& p_colDatos, QString& strIdentificacion);
    QString strMensaje(int intNumero) const;

    QString strModeloPresentacion;
};
