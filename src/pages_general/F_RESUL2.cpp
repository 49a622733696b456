#include "F_RESUL2.h"

#include <QCheckBox>
#include <QLabel>

namespace {
using Diseno::celda;
using Diseno::LineaCasilla;
using Diseno::Tipo;

const std::vector<Diseno::FilaDiseno> kDiseno = [] {
    const LineaCasilla resultado[] = {{0, 11, 1, 1}}, aPagar[] = {{2, 12, 0, 0}, {3, 13, 2, 2}},
                       deuda[] = {
                           {6, 15, 3, 8}, {7, 16, 9, 10}, {8, 17, 10, 6}, {9, 18, 5, 5}, {10, 19, 6, 7}};
    auto f = Diseno::lineas(resultado, "fra_0");
    // Box 7, the no-activity mark: an empty framed label.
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

const QString kObjeto = QStringLiteral("DEC_300");
} // namespace

F_RESUL2::F_RESUL2(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_RESUL2"), kDiseno, {.lineaAyuda = true}, parent),
      m_resultado(*this, {kObjeto,
                          QStringLiteral("RESULTADO"),
                          QStringLiteral("INGRESAR"),
                          QStringLiteral("AC_ING_ANT"),
                          QStringLiteral("AC_RES_ING"),
                          {QStringLiteral("INT_DEM"), QStringLiteral("RECARGO")}}) {
    ajustes.strMarcadorAyuda = QStringLiteral("RESULTADO");
    ajustes.botonesOcultos = {3};
    ajustes.botones.erase(3); // the last page: Siguiente is never reachable
    ajustes.booRecalcularAlCargar = true;
    ajustes.bloqueados = {
        {kObjeto, QStringLiteral("RESULTADO")},       {kObjeto, QStringLiteral("COMPENSAR")},
        {kObjeto, QStringLiteral("INGRESAR")},        {kObjeto, QStringLiteral("TOTAL")},
        {kObjeto, QStringLiteral("RECARGO")},         {kObjeto, QStringLiteral("AC_ING_ANT"), true},
        {kObjeto, QStringLiteral("AC_RES_ING"), true}};
    pagina.strNombreObjeto = kObjeto;
    pagina.camposLineaAyuda = {{kObjeto, QStringLiteral("INT_DEM")}, {kObjeto, QStringLiteral("RECARGO")}};
    control<QLabel>(QStringLiteral("Lbl"), 20)->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_resultado.setCasilla(chkAuto());
}

QCheckBox* F_RESUL2::chkAuto() const {
    return control<QCheckBox>(QStringLiteral("chkAuto"), 0);
}
