#include "F_DEDU.h"

#include "library/ctlTextBox.h"

namespace {
using Diseno::celda;
using Diseno::Tipo;

// One row per box: caption, box number, box.
const Diseno::FilaDiseno kDiseno[] = {
    {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 0)},   {"lblCte", 1, Tipo::Etiqueta, "fra_0", celda(0, 1)},
    {"txt", 1, Tipo::Caja, "fra_0", celdaImporte(0, 2)}, {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(1, 0)},
    {"lblCte", 2, Tipo::Etiqueta, "fra_0", celda(1, 1)}, {"txt", 2, Tipo::Caja, "fra_0", celdaImporte(1, 2)},
    {"Lbl", 13, Tipo::Etiqueta, "fra_0", celda(2, 0)},   {"lblCte", 3, Tipo::Etiqueta, "fra_0", celda(2, 1)},
    {"txt", 3, Tipo::Caja, "fra_0", celdaImporte(2, 2)}, {"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(3, 0)},
    {"lblCte", 4, Tipo::Etiqueta, "fra_0", celda(3, 1)}, {"txt", 4, Tipo::Caja, "fra_0", celdaImporte(3, 2)},
    {"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(4, 0)},   {"lblCte", 5, Tipo::Etiqueta, "fra_0", celda(4, 1)},
    {"txt", 5, Tipo::Caja, "fra_0", celdaImporte(4, 2)}, {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(5, 0)},
    {"lblCte", 6, Tipo::Etiqueta, "fra_0", celda(5, 1)}, {"txt", 6, Tipo::Caja, "fra_0", celdaImporte(5, 2)},
};
} // namespace

F_DEDU::F_DEDU(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_DEDU"), parent), m_c(ConstruirPagina(this, kDiseno, false)) {
    ajustes.strMarcadorAyuda = QStringLiteral("DEDUCIBLE");
    ajustes.booPreguntarAviso = true;
    pagina.booPantalla390 = true;
}

ctlTextBox* F_DEDU::txt(int i) const {
    return m_c.control<ctlTextBox>(QStringLiteral("txt"), i);
}

void F_DEDU::loadPage() {
    Bloquear(pagina.strNombreObjeto, QStringLiteral("ID_TOT"));
    // The regularisation of investment goods is declared in the annual summaries only.
    const QString modelo = strModelo();
    if (modelo != QLatin1String("390") && modelo != QLatin1String("391"))
        Bloquear(pagina.strNombreObjeto, QStringLiteral("ID_RI"));
}
