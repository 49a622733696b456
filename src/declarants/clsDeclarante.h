#pragma once

// The record class of a declarant: a blank record, the load of a declarant
// by its NIF from the user database, its store as a new declarant or over
// the stored one, and its delete. It keeps no state; each caller creates
// its own instance.

#include "core/DataSet.h"

#include <QList>
#include <QString>

class clsDeclarante {
public:
    // Makes the caller's record a blank "DECLARANTE" (every field of the definition).
    bool booNuevo(DataObject& p_colDatos);
    // Loads the declarant of that NIF (upper-cased, trimmed) into the caller's
    // record. An empty NIF leaves the blank record and gives True; a NIF that
    // is not stored gives False and a record blank but for its "NIF".
    bool booBAS_MEM(const DataObjectPtr& p_colDatos, const QString& p_strNif);
    // Stores the "DECLARANTE" of the data set: an INSERT for a new declarant,
    // an UPDATE of the stored one otherwise. An UPDATE that finds no row (the
    // declarant was deleted meanwhile) is a failure.
    bool booMEM_BAS(const DataSetPtr& p_colDatos, bool p_booAlta, const QString& p_strIdioma);
    // Deletes the declarant's row; its returns stay in the database.
    bool booELIMINAR(const DataObjectPtr& p_colDatos, const QString& p_strIdioma);

    // A table of the user database and its column that holds a declarant's NIF.
    struct ColumnaNif {
        QString tabla;
        QString columna;
    };
    // Every table besides PERSONAS whose rows belong to a declarant by its
    // NIF: the one list of the SQL component (GestorConexionesSQL::lstTablasClave).
    static QList<ColumnaNif> colTablasDelDeclarante();
    // True when a declarant of that NIF is stored; a query that fails counts as none.
    static bool booExisteNif(const QString& p_strNif);
    // Gives the stored declarant p_strActual the NIF p_strNuevo, together with
    // every row stored under the old one, in one unit of work: a failure of
    // any statement leaves every table as it was and is shown to the user.
    bool booCambiarNif(const QString& p_strActual, const QString& p_strNuevo);
    // The change stamp of the declarant's account: a number that every
    // write changing the account stored in the declarant's record advances
    // (the user database's triggers); 0 when none was given yet. A read
    // that fails throws.
    static qint64 lngSelloCuenta(const QString& p_strNif);
};
