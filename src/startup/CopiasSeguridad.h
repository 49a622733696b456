#pragma once

// Backup and restore of the user database (the main window's Utilidades
// entries). Both take the network database for this copy alone and on every
// path go back to shared access with the user database open. A backup
// closes the program's connection while the backup component works; a
// restore closes it only when the restored database takes the old one's
// place, keeps it when refused, and refreshes the module tables of a
// database it replaced.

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
