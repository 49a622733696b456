#include "F_DEVEN.h"

#include "core/ErrorTrap.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>

namespace {
using Diseno::celda;
using Diseno::Tipo;

// The rows in box order, which is the order of the focus: caption, base box
// number and box, rate, quota box number and box.
const Diseno::FilaDiseno kDiseno[] = {
    {"Lbl", 10, Tipo::Etiqueta, "fra_0", celda(0, 2)},
    {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 3)},
    {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(0, 5)},
    {"Lbl", 13, Tipo::Etiqueta, "fra_0", celda(1, 0)},
    {"lblCte", 2, Tipo::Etiqueta, "fra_0", celda(1, 1)},
    {"txt", 1, Tipo::Caja, "fra_0", celdaImporte(1, 2)},
    {"lblTipo", 1, Tipo::Etiqueta, "fra_0", celda(1, 3)},
    {"lblCte", 3, Tipo::Etiqueta, "fra_0", celda(1, 4)},
    {"txt", 2, Tipo::Caja, "fra_0", celdaImporte(1, 5)},
    {"lblCte", 4, Tipo::Etiqueta, "fra_0", celda(2, 1)},
    {"txt", 3, Tipo::Caja, "fra_0", celdaImporte(2, 2)},
    {"lblTipo", 2, Tipo::Etiqueta, "fra_0", celda(2, 3)},
    {"lblCte", 5, Tipo::Etiqueta, "fra_0", celda(2, 4)},
    {"txt", 4, Tipo::Caja, "fra_0", celdaImporte(2, 5)},
    {"lblCte", 6, Tipo::Etiqueta, "fra_0", celda(3, 1)},
    {"txt", 5, Tipo::Caja, "fra_0", celdaImporte(3, 2)},
    {"lblTipo", 3, Tipo::Etiqueta, "fra_0", celda(3, 3)},
    {"lblCte", 7, Tipo::Etiqueta, "fra_0", celda(3, 4)},
    {"txt", 6, Tipo::Caja, "fra_0", celdaImporte(3, 5)},
    {"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(4, 0)},
    {"lblCte", 8, Tipo::Etiqueta, "fra_0", celda(4, 1)},
    {"txt", 9, Tipo::Caja, "fra_0", celdaImporte(4, 2)},
    {"lblTipo", 4, Tipo::Etiqueta, "fra_0", celda(4, 3)},
    {"lblCte", 9, Tipo::Etiqueta, "fra_0", celda(4, 4)},
    {"txt", 10, Tipo::Caja, "fra_0", celdaImporte(4, 5)},
    {"lblCte", 10, Tipo::Etiqueta, "fra_0", celda(5, 1)},
    {"txt", 11, Tipo::Caja, "fra_0", celdaImporte(5, 2)},
    {"lblTipo", 5, Tipo::Etiqueta, "fra_0", celda(5, 3)},
    {"lblCte", 11, Tipo::Etiqueta, "fra_0", celda(5, 4)},
    {"txt", 12, Tipo::Caja, "fra_0", celdaImporte(5, 5)},
    {"lblCte", 12, Tipo::Etiqueta, "fra_0", celda(6, 1)},
    {"txt", 13, Tipo::Caja, "fra_0", celdaImporte(6, 2)},
    {"lblTipo", 6, Tipo::Etiqueta, "fra_0", celda(6, 3)},
    {"lblCte", 13, Tipo::Etiqueta, "fra_0", celda(6, 4)},
    {"txt", 14, Tipo::Caja, "fra_0", celdaImporte(6, 5)},
    {"lblCte", 14, Tipo::Etiqueta, "fra_0", celda(7, 1)},
    {"txt", 19, Tipo::Caja, "fra_0", celdaImporte(7, 2)},
    {"lblTipo", 7, Tipo::Etiqueta, "fra_0", celda(7, 3)},
    {"lblCte", 15, Tipo::Etiqueta, "fra_0", celda(7, 4)},
    {"txt", 20, Tipo::Caja, "fra_0", celdaImporte(7, 5)},
    {"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(8, 0)},
    {"lblCte", 16, Tipo::Etiqueta, "fra_0", celda(8, 1)},
    {"txt", 15, Tipo::Caja, "fra_0", celdaImporte(8, 2)},
    {"lblCte", 17, Tipo::Etiqueta, "fra_0", celda(8, 4)},
    {"txt", 16, Tipo::Caja, "fra_0", celdaImporte(8, 5)},
    {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(9, 0)},
    {"lblCte", 18, Tipo::Etiqueta, "fra_0", celda(9, 1)},
    {"txt", 8, Tipo::Caja, "fra_0", celdaImporte(9, 2)},
    {"lblCte", 19, Tipo::Etiqueta, "fra_0", celda(9, 4)},
    {"txt", 18, Tipo::Caja, "fra_0", celdaImporte(9, 5)},
    {"Lbl", 17, Tipo::Etiqueta, "fra_0", celda(10, 0)},
    {"lblCte", 20, Tipo::Etiqueta, "fra_0", celda(10, 1)},
    {"txt", 21, Tipo::Caja, "fra_0", celdaImporte(10, 2)},
    {"lblCte", 21, Tipo::Etiqueta, "fra_0", celda(10, 4)},
    {"txt", 22, Tipo::Caja, "fra_0", celdaImporte(10, 5)},
    {"Lbl", 18, Tipo::Etiqueta, "fra_0", celda(11, 0, 1, 4)},
    {"lblCte", 22, Tipo::Etiqueta, "fra_0", celda(11, 4)},
    {"txt", 17, Tipo::Caja, "fra_0", celdaImporte(11, 5)},
    {"Lbl", 19, Tipo::Etiqueta, nullptr, celda(2, 0)},
    {"chk", 0, Tipo::Casilla, nullptr, celda(3, 0)},
};

// The seven quotas at the rates of the general regime and of the equivalence surcharge.
const QStringList kCuotas = {"RG_CT4", "RG_CT7", "RG_CT16", "RE_CT05", "RE_CT1", "RE_CT4", "RE_CT175"};
} // namespace

F_DEVEN::F_DEVEN(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_DEVEN"), parent), m_c(ConstruirPagina(this, kDiseno, false)),
      m_cuotas(*this, {QStringLiteral("DECLARACION"),
                       QStringLiteral("DEVEN_MANUAL"),
                       kCuotas,
                       {QStringLiteral("RG_BI7"), QStringLiteral("RG_BI4")}}) {
    ajustes.strMarcadorAyuda = QStringLiteral("DEVENGADO");
    ajustes.botonesOcultos = {2};
    ajustes.botones.erase(2); // no Anterior on the first page
    ajustes.booPreguntarAviso = true;
    ajustes.strTituloBotones.clear(); // the caption
    pagina.booPantalla390 = true;
    connect(m_c.control<QCheckBox>(QStringLiteral("chk"), 0), &QCheckBox::toggled, this,
            [this](bool marcada) {
                trappedVoid(QStringLiteral("chk_click"), [&] { m_cuotas.Marcar(marcada); });
            });
}

ctlTextBox* F_DEVEN::txt(int i) const {
    return m_c.control<ctlTextBox>(QStringLiteral("txt"), i);
}

void F_DEVEN::loadPage() {
    m_cuotas.BloquearAlCargar();
    Bloquear(pagina.strNombreObjeto, QStringLiteral("TOT_CT"));
}
