#pragma once

// Internal to the returns folder: the steps of the record classes as they
// run inside a unit of work, and the unit that runs them. A step that fails
// throws FalloGrabacion with what the user is to be told (or nothing); the
// unit rolls back first and tells the user afterwards, so no message box
// is ever up while the user database is locked.

#include "core/RuntimeError.h"

#include <QString>
#include <functional>

class ConexionBD;
class clsDeclaracion;

// A failed step: the message for the user once the unit has ended (an empty
// text: the step fails without a message).
class FalloGrabacion : public RuntimeError {
public:
    FalloGrabacion(const QString& texto = QString(), const QString& titulo = QString())
        : RuntimeError(texto), strTexto(texto), strTitulo(titulo) {}
    QString strTexto;
    QString strTitulo;
};

// Runs cuerpo as one unit of work on the user database (nested in an open
// unit as a savepoint): committed when it returns, rolled back when it
// throws. A FalloGrabacion is shown once after the rollback; any other
// failure is shown with its description, titled strTitulo. A FalloGrabacion
// without a text shows porDefecto's, when that has one. False after a failure.
bool booUnidadDeTrabajo(const QString& strTitulo, const std::function<void()>& cuerpo,
                        const FalloGrabacion& porDefecto = FalloGrabacion());

// The message of a failed store of a return: "CLS" 2, titled "Akatsa" in
// Basque and "Error" otherwise; after a failed statement of bd, followed by
// its cause when it lies with the file, the disk or another workstation.
FalloGrabacion falloGrabarDeclaracion(const QString& strIdioma, const ConexionBD* bd = nullptr);

// The steps of the record classes inside a unit of work (each throws
// FalloGrabacion when it fails). The public operations of clsDeclaracion
// and clsProrrata are these steps run as a unit of their own.
#include "core/DataSet.h"

// Recalculates and stores the return (INSERTs when booAlta, else UPDATEs),
// on bd (by default the user database's connection).
void GuardarDeclaracion(clsDeclaracion& d, const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma,
                        ConexionBD* bd = nullptr);
// Deletes the return that the key of colDatos addresses, and for 390 its
// pro-rata lines of the year lngEjercicio (0: d.lngEjercicio). Fails without a message.
void EliminarDeclaracion(clsDeclaracion& d, const DataSetPtr& colDatos, int lngEjercicio,
                         const QString& strIdioma);
// Writes the next free sequence number into colDatos and d.lngSecuencia;
// a query that fails is a failure, told with its description.
void AsignarSiguienteSecuencia(clsDeclaracion& d, const DataSetPtr& colDatos);
// Stores the "PRORRATA" of colDatos (a new line, within the limit of lines, or the stored one).
// booLimitar: a line the user adds is refused beyond the most lines a
// return may have; lines moved with their return (a change of year, a
// copy) are stored however many the return already holds.
void GuardarProrrata(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma,
                     bool booLimitar = true);
