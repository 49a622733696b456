#pragma once

// Backup and restore of the user database (the main window's Utilidades
// entries). Both take the network database for this copy alone, close the
// program's connection to the user database while the backup component
// works, and on every path go back to shared access and open the user
// database again; a restore then refreshes the module tables.

#include "components/GestorCopias.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
struct ServiciosPrograma;

namespace QARNO_MAIN {

using FabricaGestorCopias = std::function<std::unique_ptr<GestorCopias>()>;

// mnuHacerCop. Boxes carry the main window's caption as title.
void HacerCopiaSeguridad(QWidget& frmPrincipal, const QString& strIdioma,
                         const FabricaGestorCopias& nuevoGestor = nuevoGestorCopias);
// mnuRecuperarCop. The main window is disabled while the backup component runs.
void RecuperarCopiaSeguridad(QWidget& frmPrincipal, const QString& strIdioma,
                             const FabricaGestorCopias& nuevoGestor = nuevoGestorCopias);

// The main window's backup and restore entries.
void RegistrarCopias(ServiciosPrograma& servicios);

} // namespace QARNO_MAIN
