#pragma once

// The record class of a return: the empty objects of a new return, the load
// of a stored return into a data set, its store (as a new return or over
// the stored one) and its delete, the next free sequence number, the switch
// between models 330 and 331 and the removal of its pro-rata lines.
//
// The instance keeps only the return's key in its five members; the data
// live in the caller's data set. Every store and every delete runs as one
// unit of work on the user database (nested in the caller's unit when one is
// open): all the return's tables change together or none does.

#include "core/DataSet.h"
#include "pages/RegistroDeclaracion.h"

#include <QString>
#include <functional>
#include <memory>

class clsDeclaracion {
public:
    // The return's key as this instance knows it; the caller keeps it in
    // step with the data set.
    QString strModelo;
    int lngEjercicio = 0;
    QString strPeriodo;
    int lngSecuencia = 0;
    QString strNif;

    // Adds the empty objects of a return of model strModelo to p_colDatos:
    // "DECLARACION", the model's object and its companion, "CABECERA".
    bool booNUEVA(const DataSetPtr& p_colDatos);

    // Loads the stored return whose key p_colDeclaracion carries (a
    // "DECLARACION" object or a returns-list row) into the empty p_colDatos,
    // adding p_colDeclarante itself as "DECLARANTE", and sets the five
    // members. Every load is attempted; False when any of them failed.
    bool booBAS_MEM(const DataSetPtr& p_colDatos, const DataObjectPtr& p_colDeclarante,
                    const Collection& p_colDeclaracion);

    // Recalculates and stores the return: INSERTs for a new one (p_booAlta),
    // UPDATEs of the stored one otherwise, all in one unit of work. A
    // failure stores nothing and shows "CLS" 2 once. p_leer, when given, is
    // called in that unit after the store (a read of what was stored that
    // no other workstation can come before); if it throws, nothing is stored
    // and its description is shown, once the unit has rolled back, under
    // the title of the store's failures ("Error", "Akatsa"): it says what
    // was not done and why, in the user's language.
    bool booMEM_BAS(const DataSetPtr& p_colDatos, bool p_booAlta, const QString& p_strIdioma,
                    const std::function<void()>& p_leer = {});

    // Deletes the stored return that the key of p_colDatos addresses from
    // every table, and for model 390 its pro-rata lines of the year
    // p_lngEjercicio (0: lngEjercicio), in one unit of work. A table that
    // holds no row of the return is no failure; no message.
    bool booELIMINAR(const DataSetPtr& p_colDatos, const QString& p_strIdioma, int p_lngEjercicio = 0);

    // Switches the data set between models 330 and 331 in memory (p_strModeloActual
    // "330" gives 331, anything else 330); the members are left to the caller.
    bool booCambioModelo_MEM(const DataSetPtr& p_colDatos, const QString& p_strModeloActual);

    // Writes the next free sequence number (the highest stored for strNif,
    // strModelo, lngEjercicio and strPeriodo plus 1, or 1) into
    // "DECLARACION"."SECUENCIA" and lngSecuencia. False when the query
    // failed: then nothing is written and the caller must store nothing.
    [[nodiscard]] bool CalcularSecuencia(const DataSetPtr& p_colDatos);

    // Stores p_colDatos as a new return under the next free sequence number:
    // CalcularSecuencia and the INSERTs in one BEGIN IMMEDIATE unit, so two
    // running copies never take the same number. On failure nothing is
    // stored and lngSecuencia and "SECUENCIA" keep their previous values.
    bool booALTA_SECUENCIA(const DataSetPtr& p_colDatos, const QString& p_strIdioma);

    // Stores a return that booCambioModelo_MEM has switched to
    // p_strModeloNuevo ("330" or "331"), as one unit of work: deletes the
    // return stored under the members' key (strModelo still the stored
    // model), sets strModelo to the new model, gives p_colDatos the next
    // free sequence number of that model and inserts it. On success the
    // members hold the new key; on failure (told once) the database, the
    // members and "SECUENCIA" of p_colDatos are as they were.
    bool booGuardarCambioModelo(const DataSetPtr& p_colDatos, const QString& p_strModeloNuevo,
                                const QString& p_strIdioma);

    // Stores the whole return as booMEM_BAS does and deletes its pro-rata
    // lines, as one unit of work: on failure (told once) neither happened.
    bool booGuardarSinProrratas(const DataSetPtr& p_colDatos, bool p_booAlta, const QString& p_strIdioma);
    // Deletes every pro-rata line of the return of strNif, lngEjercicio and
    // lngSecuencia. False when the statement failed (the caller may ignore it).
    bool VaciarProrratas();
    // The stored pro-rata lines of that return, each a "PRORRATA" object, in
    // line order. A read that fails is shown and gives no lines.
    DataRows filasProrrata();
    // Whether that return has at least one stored pro-rata line; False when
    // the read failed.
    bool booExistenProrratas();

    // Whether the latest stored return (highest sequence number) of the
    // declarant p_strNif, model, year and period has taken over an amount
    // other than zero from the period before; False when there is none or
    // the read failed.
    static bool booCompensoImporte(const QString& p_strNif, const QString& p_strModelo, int p_lngEjercicio,
                                   const QString& p_strPeriodo);

    // The returns of models 310 and 391 stored without their total accrued
    // and deductible VAT (by an earlier build, or restored or imported from
    // its data) get them: each is loaded and recalculated in memory, and
    // those two amounts alone are written, all in one unit of work; a row
    // without the rest of its return is left as it is. A failure is shown,
    // titled "Completar totales", and nothing is written; the next start
    // tries again. The number of returns completed.
    static int CompletarTotales();
};
using clsDeclaracionPtr = std::shared_ptr<clsDeclaracion>;

// The return record as the return pages use it (their objDeclaracion): the
// same instance, so a page stores under the editor's key.
RegistroDeclaracionPtr registroPaginas(const clsDeclaracionPtr& objDeclaracion);
// The instance behind a record that registroPaginas made; nullptr for any other record.
clsDeclaracionPtr clsDeclaracionDe(const RegistroDeclaracionPtr& registro);
