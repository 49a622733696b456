#pragma once

// The return's record as a page uses it. The return record class
// implements it (the SQL stays there); pages and their tests see only this.

#include "core/DataSet.h"
#include "core/RuntimeError.h"

#include <QString>
#include <memory>

// The return's record as a page uses it: the return's model, its store, its
// rebuild from the database, the switch between models 330 and 331 and the
// return's pro-rata lines. Every operation tells the user of its own
// failures and answers False (or no rows). An operation that a stand-in
// record does not offer throws "not implemented".
class RegistroDeclaracion {
public:
    virtual ~RegistroDeclaracion() = default;
    virtual QString strModelo() const = 0;
    virtual bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) = 0;

    // Rebuilds destino (a new, empty set) from the stored return whose key
    // the "DECLARACION" of conClave holds, with the "DECLARANTE" of conClave
    // itself; the record then stands for that key. False when the return
    // could not be loaded whole.
    virtual bool booRecargar(const DataSetPtr& destino, const DataSetPtr& conClave) {
        (void)destino;
        (void)conClave;
        noImplementada("booRecargar");
    }

    // Switches a data set in memory between models 330 and 331: to 331 when
    // strModeloActual is "330", to 330 otherwise. The record keeps its model
    // and the set its sequence number.
    virtual bool booCambioModelo_MEM(const DataSetPtr& colDatos, const QString& strModeloActual) {
        (void)colDatos;
        (void)strModeloActual;
        noImplementada("booCambioModelo_MEM");
    }

    // Stores a return switched in memory to strModeloNuevo ("330" or "331")
    // as one unit of work: the return stored under the record's key is
    // deleted, colDatos gets the next free sequence number of the new model
    // and is inserted. On success the record stands for the new key; on
    // failure the database, the record and the number in colDatos are as
    // they were.
    virtual bool booGuardarCambioModelo(const DataSetPtr& colDatos, const QString& strModeloNuevo,
                                        const QString& strIdioma) {
        (void)colDatos;
        (void)strModeloNuevo;
        (void)strIdioma;
        noImplementada("booGuardarCambioModelo");
    }

    // The stored pro-rata lines of the return of the record's key, each a
    // "PRORRATA" object, in line order; none when the read failed.
    virtual DataRows filasProrrata() { noImplementada("filasProrrata"); }
    // Whether the return has at least one stored pro-rata line (False when
    // the read failed).
    virtual bool booExistenProrratas() { noImplementada("booExistenProrratas"); }
    // Deletes every stored pro-rata line of the return at once.
    virtual bool VaciarProrratas() { noImplementada("VaciarProrratas"); }
    // Stores the whole return as booMEM_BAS does and deletes its pro-rata
    // lines, as one unit of work: on failure (told by the store) neither
    // the return nor its lines changed.
    virtual bool booGuardarSinProrratas(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) {
        (void)colDatos;
        (void)booAlta;
        (void)strIdioma;
        noImplementada("booGuardarSinProrratas");
    }

protected:
    [[noreturn]] static void noImplementada(const char* strOperacion) {
        throw RuntimeError(QStringLiteral("La operación %1 no está implementada en este registro de la "
                                          "declaración.")
                               .arg(QLatin1String(strOperacion)));
    }
};
using RegistroDeclaracionPtr = std::shared_ptr<RegistroDeclaracion>;
