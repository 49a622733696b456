#include "F_REGU2.h"

#include "library/ctlTextBox.h"

namespace {
using Diseno::celda;
using Diseno::Tipo;

const Diseno::FilaDiseno kDiseno[] = {
    {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 0)},   {"lblCte", 1, Tipo::Etiqueta, "fra_0", celda(0, 1)},
    {"txt", 1, Tipo::Caja, "fra_0", celdaImporte(0, 2)}, {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(1, 0)},
    {"lblCte", 2, Tipo::Etiqueta, "fra_0", celda(1, 1)}, {"txt", 2, Tipo::Caja, "fra_0", celda(1, 2)},
    {"Lbl", 13, Tipo::Etiqueta, "fra_0", celda(2, 0)},   {"lblCte", 3, Tipo::Etiqueta, "fra_0", celda(2, 1)},
    {"txt", 3, Tipo::Caja, "fra_0", celdaImporte(2, 2)}, {"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(3, 0)},
    {"lblCte", 4, Tipo::Etiqueta, "fra_0", celda(3, 1)}, {"txt", 4, Tipo::Caja, "fra_0", celdaImporte(3, 2)},
    {"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(4, 0)},   {"lblCte", 5, Tipo::Etiqueta, "fra_0", celda(4, 1)},
    {"txt", 5, Tipo::Caja, "fra_0", celdaImporte(4, 2)}, {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(5, 0)},
    {"lblCte", 6, Tipo::Etiqueta, "fra_0", celda(5, 1)}, {"txt", 6, Tipo::Caja, "fra_0", celdaImporte(5, 2)},
    {"Lbl", 17, Tipo::Etiqueta, "fra_0", celda(6, 0)},   {"lblCte", 7, Tipo::Etiqueta, "fra_0", celda(6, 1)},
    {"txt", 7, Tipo::Caja, "fra_0", celdaImporte(6, 2)}, {"Lbl", 18, Tipo::Etiqueta, "fra_0", celda(7, 0)},
    {"lblCte", 8, Tipo::Etiqueta, "fra_0", celda(7, 1)}, {"txt", 8, Tipo::Caja, "fra_0", celdaImporte(7, 2)},
};
} // namespace

F_REGU2::F_REGU2(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_REGU2"), parent), m_c(ConstruirPagina(this, kDiseno, true)) {
    ajustes.strMarcadorAyuda = QStringLiteral("AJUSTES");
    ajustes.booPreguntarAviso = true; // box 29 without a percentage of Venzaro is asked
    const QString d = QStringLiteral("DECLARACION");
    ajustes.bloqueados = {{d, QStringLiteral("ID_DIF")}, {d, QStringLiteral("CUOTA_VNZ")}};
    pagina.camposLineaAyuda = {{d, QStringLiteral("CUOTA_COMP")}};
}

ctlTextBox* F_REGU2::txt(int i) const {
    return m_c.control<ctlTextBox>(QStringLiteral("txt"), i);
}
