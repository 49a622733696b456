#pragma once

// The record class of a declarant: a blank record, the load of a declarant
// by its NIF from the user database, its store as a new declarant or over
// the stored one, and its delete. It keeps no state; each caller creates
// its own instance.

#include "core/DataSet.h"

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
};
