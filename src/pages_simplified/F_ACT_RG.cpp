/*
 * Describes model 391's general-regime page as data and hands it to PaginaRegimenGeneral, which
 * builds and runs the page. The DefinicionRegimenGeneral holds the screen name and object DEC_391,
 * then the layout rows on a seven-column grid in fra_0, then the button bar's Cmd order and each
 * button's role, then the field names the base class is given. The boxes are txt(0) to txt(7): the
 * accrued VAT's base, rate and quota, the four deductible amounts, then the result. Below them
 * comes the checkbox chk(0).
 */
#include "F_ACT_RG.h"

namespace {
using Diseno::celda;
using Diseno::Tipo;
using Rol = DataScreen::Rol;

// The accrued VAT's row holds base (108), rate (109) and quota (110) under
// their column headings; the four deductible boxes (111 to 114) under their
// common heading and the result (115) stand in the quota's column.
const DefinicionRegimenGeneral kRegimenGeneral391 = {
    "F_ACT_RG",
    "DEC_391",
    {
        {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 2)},
        {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(0, 4)},
        {"Lbl", 13, Tipo::Etiqueta, "fra_0", celda(0, 6)},
        {"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(1, 0)},
        {"lblCte", 108, Tipo::Etiqueta, "fra_0", celda(1, 1)},
        {"txt", 0, Tipo::Caja, "fra_0", celdaImporte(1, 2)},
        {"lblCte", 109, Tipo::Etiqueta, "fra_0", celda(1, 3)},
        {"txt", 1, Tipo::Caja, "fra_0", celda(1, 4, 1, 1, 700)},
        {"lblCte", 110, Tipo::Etiqueta, "fra_0", celda(1, 5)},
        {"txt", 2, Tipo::Caja, "fra_0", celdaImporte(1, 6)},
        {"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(2, 0, 1, 7)},
        {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(3, 0, 1, 5)},
        {"lblCte", 111, Tipo::Etiqueta, "fra_0", celda(3, 5)},
        {"txt", 3, Tipo::Caja, "fra_0", celdaImporte(3, 6)},
        {"Lbl", 17, Tipo::Etiqueta, "fra_0", celda(4, 0, 1, 5)},
        {"lblCte", 112, Tipo::Etiqueta, "fra_0", celda(4, 5)},
        {"txt", 4, Tipo::Caja, "fra_0", celdaImporte(4, 6)},
        {"Lbl", 18, Tipo::Etiqueta, "fra_0", celda(5, 0, 1, 5)},
        {"lblCte", 113, Tipo::Etiqueta, "fra_0", celda(5, 5)},
        {"txt", 5, Tipo::Caja, "fra_0", celdaImporte(5, 6)},
        {"Lbl", 19, Tipo::Etiqueta, "fra_0", celda(6, 0, 1, 5)},
        {"lblCte", 114, Tipo::Etiqueta, "fra_0", celda(6, 5)},
        {"txt", 6, Tipo::Caja, "fra_0", celdaImporte(6, 6)},
        {"Lbl", 20, Tipo::Etiqueta, "fra_0", celda(7, 0, 1, 5)},
        {"lblCte", 115, Tipo::Etiqueta, "fra_0", celda(7, 5)},
        {"txt", 7, Tipo::Caja, "fra_0", celdaImporte(7, 6)},
        {"chk", 0, Tipo::Casilla, "fra_0", celda(8, 0, 1, 7)},
    },
    // Anterior (3) stands left of Siguiente (2).
    {4, 3, 2, 0, 1},
    {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Siguiente}, {3, Rol::Anterior}, {4, Rol::Ayuda}},
    "CUOTA_IVA_DEVENGADO",
    {"TIPO_IVA_DEVENGADO", "RESULTADO_REG_GEN"},
    "IVA_DED_OPER_INT",
    "BASE_IVA_DEVENGADO",
};
} // namespace

// The definition is the only thing that sets this page apart from model 310's F_ACT_RG1. With the
// bar {4, 3, 2, 0, 1}, Help comes first, then Previous (3), Next (2), Accept and Cancel.
F_ACT_RG::F_ACT_RG(QWidget* parent) : PaginaRegimenGeneral(kRegimenGeneral391, parent) {}
