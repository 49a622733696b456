#include "F_REGU5.h"

namespace {
using Rol = DataScreen::Rol;

// Nine amount lines: captions Lbl(11) to Lbl(19), the box numbers as the
// indexes of their labels, boxes txt(0) to txt(8).
const DefinicionTotales kTotales391 = {
    "F_REGU5",
    "DEC_391",
    {{0, 11, 99, 0},
     {1, 12, 100, 1},
     {2, 13, 101, 2},
     {3, 14, 102, 3},
     {4, 15, 103, 4},
     {5, 16, 104, 5},
     {6, 17, 105, 6},
     {7, 18, 106, 7},
     {8, 19, 107, 8}},
    // Anterior (3) stands left of Siguiente (2).
    {4, 3, 2, 0, 1},
    {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Siguiente}, {3, Rol::Anterior}, {4, Rol::Ayuda}},
    {"SUM_REG_SIMPL_NO_AGR", "SUM_REG_SIMPL_AGRIC", "TOTAL_CUOTA_DEVENGADA", "RESULTADO_REG_SIMPL"},
    {},
};
} // namespace

F_REGU5::F_REGU5(QWidget* parent) : PaginaTotales(kTotales391, parent) {}
