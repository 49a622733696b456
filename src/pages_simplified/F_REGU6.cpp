#include "F_REGU6.h"

namespace {
using Rol = DataScreen::Rol;

// Six amount lines: captions Lbl(11) to Lbl(16), the box numbers as the
// indexes of their labels, boxes txt(8) to txt(13).
const DefinicionTotales kTotales391 = {
    "F_REGU6",
    "DEC_391",
    {{0, 11, 116, 8},
     {1, 12, 117, 9},
     {2, 13, 118, 10},
     {3, 14, 119, 11},
     {4, 15, 120, 12},
     {5, 16, 121, 13}},
    // Anterior (3) stands left of Siguiente (2).
    {4, 3, 2, 0, 1},
    {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Siguiente}, {3, Rol::Anterior}, {4, Rol::Ayuda}},
    {"TOTAL", "DIFERENCIA"},
    {"CUOTA_COMP_EJ_AN_ANT", "INGRESOS_EN_ORV", "DEVOLUCIONES_DE_ORV"},
};
} // namespace

F_REGU6::F_REGU6(QWidget* parent) : PaginaTotales(kTotales391, parent) {}
