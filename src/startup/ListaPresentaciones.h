#pragma once

#include <QString>
#include <QStringList>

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

// The views of the user database that an earlier build made otherwise: the
// filing list's (its period columns held the result's text), the results'
// (a model-331 return without an amount was a refund) and the returns'
// summary (the simplified returns' accrued and deductible VAT of one regime
// only); and those the schema no longer holds (the module grids' lists,
// the view through which the first build of the change stamps gave them).
// Start-up drops them before its batch makes the schema's.
QStringList colVistasAnticuadas(Database& bd);

} // namespace QARNO_MAIN
