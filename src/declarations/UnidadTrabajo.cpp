/*
 * Runs a callback inside one transaction on the write database, under the error trap, and builds
 * the standard message for a failed store of a return.
 */
#include "UnidadTrabajo.h"

#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

#include <optional>

bool booUnidadDeTrabajo(const QString& strTitulo, const std::function<void()>& cuerpo,
                        const FalloGrabacion& porDefecto) {
    std::optional<FalloGrabacion> fallo;
    const bool ok = trapped(strTitulo, false, [&] {
        try {
            // The transaction belongs to the try block, so when cuerpo throws it is destroyed
            // without commit before the catch runs.
            Database::Transaction unidad(*varGlobal().objBDEscritura->dbBaseDatos());
            cuerpo();
            unidad.commit();
            return true;
        } catch (const FalloGrabacion& f) {
            // The unit has rolled back by now.
            fallo = f.strTexto.isEmpty() ? porDefecto : f;
            return false;
        }
    });
    // Shown only after trapped has returned, so the unit has already ended.
    if (fallo && !fallo->strTexto.isEmpty()) msgBox(fallo->strTexto, Msg::Information, fallo->strTitulo);
    return ok;
}

FalloGrabacion falloGrabarDeclaracion(const QString& strIdioma, const ConexionBD* bd) {
    const QString texto = QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 2, strIdioma);
    // With a connection, its strConMotivo adds the failure's cause to the text.
    return FalloGrabacion(bd ? bd->strConMotivo(texto) : texto,
                          textFor(strIdioma, QStringLiteral("Error"), QStringLiteral("Akatsa")));
}
