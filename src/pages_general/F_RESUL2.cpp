#include "F_RESUL2.h"

#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QLabel>

namespace {
using Diseno::celda;
using Diseno::Tipo;

const Diseno::FilaDiseno kDiseno[] = {
    {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 0)},
    {"lblCte", 1, Tipo::Etiqueta, "fra_0", celda(0, 1)},
    {"txt", 1, Tipo::Caja, "fra_0", celdaImporte(0, 2)},
    {"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(1, 0)},
    {"lblCte", 7, Tipo::Etiqueta, "fra_0", celda(1, 1)},
    {"Lbl", 20, Tipo::Etiqueta, "fra_0", celda(1, 2)},
    {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(2, 0)},
    {"lblCte", 0, Tipo::Etiqueta, "fra_0", celda(2, 1)},
    {"txt", 0, Tipo::Caja, "fra_0", celdaImporte(2, 2)},
    {"Lbl", 13, Tipo::Etiqueta, "fra_0", celda(3, 0)},
    {"lblCte", 2, Tipo::Etiqueta, "fra_0", celda(3, 1)},
    {"txt", 2, Tipo::Caja, "fra_0", celdaImporte(3, 2)},
    {"Lbl", 21, Tipo::Etiqueta, "fra_0", celda(4, 0, 1, 3)},
    {"chkAuto", 0, Tipo::Casilla, "fra_0", celda(5, 0, 1, 3)},
    {"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(6, 0)},
    {"lblCte", 3, Tipo::Etiqueta, "fra_0", celda(6, 1)},
    {"txt", 8, Tipo::Caja, "fra_0", celdaImporte(6, 2)},
    {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(7, 0)},
    {"lblCte", 9, Tipo::Etiqueta, "fra_0", celda(7, 1)},
    {"txt", 10, Tipo::Caja, "fra_0", celdaImporte(7, 2)},
    {"Lbl", 17, Tipo::Etiqueta, "fra_0", celda(8, 0)},
    {"lblCte", 10, Tipo::Etiqueta, "fra_0", celda(8, 1)},
    {"txt", 6, Tipo::Caja, "fra_0", celdaImporte(8, 2)},
    {"Lbl", 18, Tipo::Etiqueta, "fra_0", celda(9, 0)},
    {"lblCte", 5, Tipo::Etiqueta, "fra_0", celda(9, 1)},
    {"txt", 5, Tipo::Caja, "fra_0", celdaImporte(9, 2)},
    {"Lbl", 19, Tipo::Etiqueta, "fra_0", celda(10, 0)},
    {"lblCte", 6, Tipo::Etiqueta, "fra_0", celda(10, 1)},
    {"txt", 7, Tipo::Caja, "fra_0", celdaImporte(10, 2)},
};

const QString kObjeto = QStringLiteral("DEC_300");
} // namespace

F_RESUL2::F_RESUL2(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_RESUL2"), parent), m_c(ConstruirPagina(this, kDiseno, true)),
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
    ajustes.intCajaRecalculo = 1;
    ajustes.bloqueados = {
        {kObjeto, QStringLiteral("RESULTADO")},       {kObjeto, QStringLiteral("COMPENSAR")},
        {kObjeto, QStringLiteral("INGRESAR")},        {kObjeto, QStringLiteral("TOTAL")},
        {kObjeto, QStringLiteral("RECARGO")},         {kObjeto, QStringLiteral("AC_ING_ANT"), true},
        {kObjeto, QStringLiteral("AC_RES_ING"), true}};
    pagina.strNombreObjeto = kObjeto;
    pagina.camposLineaAyuda = {{kObjeto, QStringLiteral("INT_DEM")}, {kObjeto, QStringLiteral("RECARGO")}};
    // The no-activity mark: an empty framed label.
    m_c.control<QLabel>(QStringLiteral("Lbl"), 20)->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_resultado.setCasilla(chkAuto());
}

ctlTextBox* F_RESUL2::txt(int i) const {
    return m_c.control<ctlTextBox>(QStringLiteral("txt"), i);
}

QCheckBox* F_RESUL2::chkAuto() const {
    return m_c.control<QCheckBox>(QStringLiteral("chkAuto"), 0);
}

void F_RESUL2::afterMemPan() {
    m_resultado.Actualizar();
}
