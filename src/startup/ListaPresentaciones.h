#pragma once

#include <QString>

class Database;
class GestorPresentaciones;
class IPresentacionCallbacks;
class QWidget;
struct ServiciosPrograma;

namespace QARNO_MAIN {

// The filing list of the main window (mnuInternet): sets the component up
// for the filing object, shows the list while the window is disabled, then
// enables the window, gives it the focus and closes the component, whatever
// happened. A failed step is shown titled "Menu Impresión/Internet" and the
// next step runs.
void AbrirListaPresentaciones(QWidget& ventana, const QString& strIdioma, GestorPresentaciones& componente,
                              IPresentacionCallbacks& objeto);

// Registers the entry ListaPresentaciones: a new component and a new filing
// object (ServiciosGestorPresentaciones) for each use.
void RegistrarPresentaciones(ServiciosPrograma& servicios);

// True when the user database holds the filing list's view of an earlier
// build (its period columns held the result's text): start-up drops it
// before its batch makes the schema's.
bool booVistaPresentacionesAnticuada(Database& bd);

} // namespace QARNO_MAIN
