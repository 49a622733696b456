/*
 * Builds the quarterly result page of model 300 entirely from a shared quarterly-result definition
 * and adds no behaviour beyond its constructor.
 */
#include "F_RESUL2.h"

namespace {
// The definition is filled by position, so the field names must stay in the order its type
// declares them; reordering the entries would give the page the wrong fields.
const DefinicionResultadoTrimestral kResultado300 = {"F_RESUL2",
                                                     "DEC_300",
                                                     MarcoPagina::Cabecera::General,
                                                     {0, 1, 2, 3, 4},
                                                     "RESULTADO",
                                                     "COMPENSAR",
                                                     "INGRESAR",
                                                     "TOTAL",
                                                     "RECARGO",
                                                     "INT_DEM",
                                                     "AC_ING_ANT",
                                                     "AC_RES_ING",
                                                     "Actualizar pantalla",
                                                     ""};
} // namespace

F_RESUL2::F_RESUL2(QWidget* parent) : PaginaResultadoTrimestral(kResultado300, parent) {}
