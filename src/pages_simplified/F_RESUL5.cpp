/*
 * Gives the annual result page model 391's definition: screen F_RESUL5 over DEC_391 on the
 * simplified-regime header, with its buttons' order and roles and the result fields it shows.
 */
#include "F_RESUL5.h"

namespace {
using Rol = DataScreen::Rol;

// Help is button 5 here rather than 4, both in the order and in the roles.
const DefinicionResultadoAnual kResultado391 = {
    "F_RESUL5",
    "DEC_391",
    MarcoPagina::Cabecera::Simplificada,
    // Anterior (3) stands left of Siguiente (2).
    {5, 3, 2, 0, 1},
    {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Siguiente}, {3, Rol::Anterior}, {5, Rol::Ayuda}},
    "A_DEVOLVER",
    "A_INGRESAR",
    "INTERESES_DEMORA_1",
    "INTERESES_DEMORA_2",
    {"RESULTADO", "TIPO_RES", "A_COMPENSAR", "A_DEVOLVER", "A_INGRESAR", "TOTAL_DEUDA_TRIBUTARIA",
     "INTERESES_DEMORA_1", "INTERESES_DEMORA_2"},
    "Orvandia",
    "Orvandia",
    false,
    "booGuardadoCorrectamente",
};
} // namespace

F_RESUL5::F_RESUL5(QWidget* parent) : PaginaResultadoAnual(kResultado391, parent) {}
