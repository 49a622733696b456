/*
 * Fills every registry through which the windows reach one another: RegistrarPrograma calls each
 * part's registration in a fixed order, clears the working files of interrupted filing runs, and
 * then registers the parts that take the program's services.
 */
#include "RegistroPrograma.h"

#include "declarants/DocumentosDeclarante.h"
#include "declarants/RegistroDeclarantes.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/RegistroDeclaraciones.h"
#include "filing/RegistroPresentacion.h"
#include "filing/TrabajoPresentacion.h"
#include "forms/Escritos.h"
#include "forms/ServiciosPrograma.h"
#include "installation/RegistroMantenimiento.h"
#include "pages_general/RegistroPaginasGenerales.h"
#include "startup/CopiasSeguridad.h"
#include "startup/ListaPresentaciones.h"

void RegistrarPrograma() {
    RegistrarDeclarantes();
    RegistrarDeclaraciones();
    RegistrarPaginasGenerales();
    RegistrarEditor();
    RegistrarPresentacion();
    // The working files of filing runs that were killed go at the next start.
    LimpiarPresentacionesInterrumpidas();
    DocumentosDeclarante::RegistrarDocumentosDeclarante();
    // Each of the last four registrations is handed what serviciosPrograma() returns.
    QARNO_MAIN::RegistrarEscritos(serviciosPrograma());
    QARNO_MAIN::RegistrarCopias(serviciosPrograma());
    QARNO_MAIN::RegistrarPresentaciones(serviciosPrograma());
    RegistrarMantenimiento(serviciosPrograma());
}
