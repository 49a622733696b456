/*
 * Describes model 310's general-regime page (boxes 75 to 79, object DEC_310) as a
 * DefinicionRegimenGeneral for PaginaRegimenGeneral. Its amounts use txt(7) to txt(11) rather than
 * txt(0) upward, and the heading Lbl(10) takes the grid's first row.
 */
#include "F_ACT_RG1.h"

namespace {
using Diseno::celda;
using Diseno::Tipo;
using Rol = DataScreen::Rol;

// The accrued VAT's row holds base (75), rate (76) and quota (77) under
// their column headings; the deductible VAT (78) and the result (79) stand
// in the quota's column.
const DefinicionRegimenGeneral kRegimenGeneral310 = {
    "F_ACT_RG1",
    "DEC_310",
    {
        {"Lbl", 10, Tipo::Etiqueta, "fra_0", celda(0, 0, 1, 7)},
        {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(1, 2)},
        {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(1, 4)},
        {"Lbl", 13, Tipo::Etiqueta, "fra_0", celda(1, 6)},
        {"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(2, 0)},
        {"lblCte", 75, Tipo::Etiqueta, "fra_0", celda(2, 1)},
        {"txt", 7, Tipo::Caja, "fra_0", celdaImporte(2, 2)},
        {"lblCte", 76, Tipo::Etiqueta, "fra_0", celda(2, 3)},
        {"txt", 8, Tipo::Caja, "fra_0", celda(2, 4, 1, 1, 700)},
        {"lblCte", 77, Tipo::Etiqueta, "fra_0", celda(2, 5)},
        {"txt", 9, Tipo::Caja, "fra_0", celdaImporte(2, 6)},
        {"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(3, 0, 1, 5)},
        {"lblCte", 78, Tipo::Etiqueta, "fra_0", celda(3, 5)},
        {"txt", 10, Tipo::Caja, "fra_0", celdaImporte(3, 6)},
        {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(4, 0, 1, 5)},
        {"lblCte", 79, Tipo::Etiqueta, "fra_0", celda(4, 5)},
        {"txt", 11, Tipo::Caja, "fra_0", celdaImporte(4, 6)},
        {"chk", 0, Tipo::Casilla, "fra_0", celda(5, 0, 1, 7)},
    },
    {4, 2, 3, 0, 1},
    {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {4, Rol::Ayuda}},
    "CUOTA_IVA_DEV",
    {"TIPO", "CUOTA_RES_REG_GEN"},
    "CUOTA_IVA_DEDU",
    "BASE_IMP",
};
} // namespace

// Previous and Next swap indexes with model 391. Here the bar {4, 2, 3, 0, 1} with 2 as Previous
// and 3 as Next still shows Help, Previous, Next, Accept, Cancel.
F_ACT_RG1::F_ACT_RG1(QWidget* parent) : PaginaRegimenGeneral(kRegimenGeneral310, parent) {}
