#pragma once

// The record class of one pro-rata line of an annual 390 return: a blank
// line, the load of a stored line by its key (NIF, year, sequence number,
// order), its store as a new line or over the stored one, and its delete.
// It keeps no state; each caller creates its own instance.

#include "core/DataSet.h"

#include <QString>

class clsProrrata {
public:
    // The most lines a return may have; a new line beyond it is refused.
    static constexpr int kMaximoLineas = 9;
    // The refusal of a line beyond them, and its title, in the language.
    static QString strTextoMaximo(const QString& strIdioma);
    static QString strTituloMaximo(const QString& strIdioma);

    // Makes the caller's record a blank "PRORRATA".
    bool booNuevo(DataObject& p_colDatos);
    // Loads the line of that key into the caller's record. An order below 1
    // leaves a blank record (no key field written) and gives True; a line
    // that is not stored gives False, with the key fields written.
    bool booBAS_MEM(const DataObjectPtr& p_colDatos, int p_lngOrden, const QString& p_strNif,
                    int p_lngEjercicio, int p_lngSecuencia);
    // Stores the "PRORRATA" of the data set: an INSERT of a new line
    // (refused, with "Máximo de 9 prorratas", when the return already has
    // kMaximoLineas) or an UPDATE of the stored one, which must exist. A
    // failed statement shows "CLS" 2 titled "Orvandia".
    bool booMEM_BAS(const DataSetPtr& p_colDatos, bool p_booAlta, const QString& p_strIdioma);
    // Deletes the stored line; the other lines keep their numbers. No message.
    bool booELIMINAR(const DataObjectPtr& p_colDatos, const QString& p_strIdioma);

    // The order number of a new line of the return of that key: the highest
    // stored plus 1, or 1. Throws when the read fails.
    static int lngSiguienteOrden(const QString& p_strNif, int p_lngEjercicio, int p_lngSecuencia);
    // True when another stored line of the line's return (another order
    // number) holds the same activity, percentage, kind, amounts and remark;
    // amounts compare as numbers ("0" is "0.00"). Throws when the read fails.
    static bool booRepetida(const DataObject& p_colLinea);
};
