/*
 * Builds the quarterly result page from a DefinicionResultadoTrimestral: a fixed layout in fra_0
 * and a ResultadoPagina helper that, given the object's fields and the tick, governs which boxes
 * can be typed. The constructor fills the settings from the definition, locks the computed boxes
 * and binds the tick to the helper.
 */
#include "PaginaResultadoTrimestral.h"

#include <QCheckBox>
#include <QLabel>

namespace {
using Diseno::celda;
using Diseno::LineaCasilla;
using Diseno::Tipo;

const std::vector<Diseno::FilaDiseno> kDiseno = [] {
    // Lines are added in screen order because the focus follows the order of the rows: result,
    // no-activity mark, amounts, heading and tick, then the debt lines.
    const LineaCasilla resultado[] = {{0, 11, 1, 1}}, aPagar[] = {{2, 12, 0, 0}, {3, 13, 2, 2}},
                       deuda[] = {
                           {6, 15, 3, 8}, {7, 16, 9, 10}, {8, 17, 10, 6}, {9, 18, 5, 5}, {10, 19, 6, 7}};
    auto f = Diseno::lineas(resultado, "fra_0");
    // The no-activity mark: an empty framed label.
    f.insert(f.end(), {{"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(1, 0)},
                       {"lblCte", 7, Tipo::Etiqueta, "fra_0", celda(1, 1)},
                       {"Lbl", 20, Tipo::Etiqueta, "fra_0", celda(1, 2)}});
    for (const auto& r : Diseno::lineas(aPagar, "fra_0"))
        f.push_back(r);
    f.insert(f.end(), {{"Lbl", 21, Tipo::Etiqueta, "fra_0", celda(4, 0, 1, 3)},
                       {"chkAuto", 0, Tipo::Casilla, "fra_0", celda(5, 0, 1, 3)}});
    for (const auto& r : Diseno::lineas(deuda, "fra_0"))
        f.push_back(r);
    return f;
}();

MarcoPagina marco(const DefinicionResultadoTrimestral& d) {
    MarcoPagina m;
    m.cabecera = d.cabecera;
    m.barra = d.barra;
    m.lineaAyuda = true;
    return m;
}
} // namespace

PaginaResultadoTrimestral::PaginaResultadoTrimestral(const DefinicionResultadoTrimestral& d, QWidget* parent)
    : PaginaDeclaracion(QLatin1String(d.pantalla), kDiseno, marco(d), parent),
      m_resultado(*this, {QLatin1String(d.objeto),
                          QLatin1String(d.resultado),
                          QLatin1String(d.ingresar),
                          QLatin1String(d.ingresadoAnterior),
                          QLatin1String(d.resultadoComplementaria),
                          {QLatin1String(d.intereses), QLatin1String(d.recargo)},
                          QLatin1String(d.tituloActualizar)}) {
    const QString o = QLatin1String(d.objeto);
    ajustes.strMarcadorAyuda = QStringLiteral("RESULTADO");
    ajustes.botonesOcultos = {3};
    ajustes.botones.erase(3); // the last page: Siguiente is never reachable
    ajustes.booRecalcularAlCargar = true;
    ajustes.strTituloGuardar = QLatin1String(d.tituloGuardar);
    // The computed amounts get plain locks; the amount paid with the earlier return and the
    // complementary result are also adjusted after their lock.
    ajustes.bloqueados = {{o, QLatin1String(d.resultado)},
                          {o, QLatin1String(d.compensar)},
                          {o, QLatin1String(d.ingresar)},
                          {o, QLatin1String(d.total)},
                          {o, QLatin1String(d.recargo)},
                          {o, QLatin1String(d.ingresadoAnterior), true},
                          {o, QLatin1String(d.resultadoComplementaria), true}};
    pagina.strNombreObjeto = o;
    pagina.camposLineaAyuda = {{o, QLatin1String(d.intereses)}, {o, QLatin1String(d.recargo)}};
    // The no-activity mark is an empty label, so the box frame is all that shows it.
    control<QLabel>(QStringLiteral("Lbl"), 20)->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The tick exists only once the base constructor has laid out the rows, so it is handed to the
    // helper last.
    m_resultado.setCasilla(chkAuto());
}

QCheckBox* PaginaResultadoTrimestral::chkAuto() const {
    return control<QCheckBox>(QStringLiteral("chkAuto"), 0);
}
