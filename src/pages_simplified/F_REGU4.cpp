#include "F_REGU4.h"

namespace {
using Rol = DataScreen::Rol;

// Ten amount lines: captions Lbl(11) to Lbl(20), the box numbers as the
// indexes of their labels, boxes txt(0) to txt(9).
const DefinicionTotales kTotales310 = {
    "F_REGU4",
    "DEC_310",
    {{0, 11, 68, 0},
     {1, 12, 69, 1},
     {2, 13, 70, 2},
     {3, 14, 71, 3},
     {4, 15, 72, 4},
     {5, 16, 73, 5},
     {6, 17, 74, 6},
     {7, 18, 79, 7},
     {8, 19, 80, 8},
     {9, 20, 81, 9}},
    {4, 2, 3, 0, 1},
    {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {4, Rol::Ayuda}},
    {"TOT_INGR_CTA", "TOT_IVA_DEV_SIMP", "RES_REG_SIMPL", "CUOTA_RES_REG_GEN"},
    {},
};
} // namespace

F_REGU4::F_REGU4(QWidget* parent) : PaginaTotales(kTotales310, parent) {}
