/*
 * Builds a totals page from a DefinicionTotales. The frame gets the simplified header and the
 * definition's bar, and it gets a help line only when help fields are listed. The constructor
 * copies the buttons, locked fields and help-line fields into the page's settings, all under the
 * one object name.
 */
#include "PaginaTotales.h"

namespace {
MarcoPagina marco(const DefinicionTotales& d) {
    MarcoPagina m;
    m.cabecera = MarcoPagina::Cabecera::Simplificada;
    m.barra = d.barra;
    // An empty lineaAyuda list turns the help line off.
    m.lineaAyuda = !d.lineaAyuda.empty();
    return m;
}
} // namespace

PaginaTotales::PaginaTotales(const DefinicionTotales& d, QWidget* parent)
    : PaginaDeclaracion(QLatin1String(d.pantalla), Diseno::lineas(d.lineas, "fra_0"), marco(d), parent) {
    const QString o = QLatin1String(d.objeto);
    ajustes.botones = d.botones;
    ajustes.strMarcadorAyuda = QStringLiteral("AJUSTES");
    ajustes.strTituloSalida = QStringLiteral("cbo_LostFocus");
    ajustes.strTituloBotones = QStringLiteral("cmd_Click");
    ajustes.strTituloGuardar = QStringLiteral("booGuardadoCorrectamente");
    ajustes.booRecalcularAlCargar = true;
    // Each locked field is paired with the definition's object, in the listed order.
    for (const char* c : d.bloqueados)
        ajustes.bloqueados.push_back({o, QLatin1String(c)});
    pagina.strNombreObjeto = o;
    for (const char* c : d.lineaAyuda)
        pagina.camposLineaAyuda.emplace_back(o, QLatin1String(c));
}
