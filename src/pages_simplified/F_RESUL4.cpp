/*
 * Gives the quarterly result page model 310's definition. That is screen F_RESUL4 over object
 * DEC_310 on the simplified-regime header, with its button order and the result, compensation,
 * payment, debt, surcharge and interest fields it shows.
 */
#include "F_RESUL4.h"

namespace {
// The members are given by position, so their order must follow the definition's; swapping two
// strings binds a box to the other field.
const DefinicionResultadoTrimestral kResultado310 = {"F_RESUL4",
                                                     "DEC_310",
                                                     MarcoPagina::Cabecera::Simplificada,
                                                     {4, 2, 3, 0, 1},
                                                     "RESULTADO",
                                                     "RES_COMPENSAR",
                                                     "RES_INGRESAR",
                                                     "TOTAL_DEUDA",
                                                     "RECARGO",
                                                     "INT_DEMORA_1",
                                                     "AC_ING_ANT",
                                                     "AC_RES_ING",
                                                     "ActualizarPantalla",
                                                     "booGuardadoCorrectamente"};
} // namespace

F_RESUL4::F_RESUL4(QWidget* parent) : PaginaResultadoTrimestral(kResultado310, parent) {}
