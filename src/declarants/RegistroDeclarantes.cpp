/*
 * Installs a factory in the program's services that builds a declarant list window from the
 * caller's request.
 */
#include "RegistroDeclarantes.h"

#include "F_DECLARANTE_LISTA.h"

#include "forms/ServiciosPrograma.h"

void RegistrarDeclarantes() {
    serviciosPrograma().nuevaListaDeclarantes =
        [](const ServiciosPrograma::ListaDeclarantes& p) -> VentanaHija* {
        auto* lista = new F_DECLARANTE_LISTA();
        lista->strIdioma = p.strIdioma;
        lista->booNuevo = p.booNuevo;
        lista->strNifSeleccionado = p.strNifSeleccionado;
        // Without a filter collection in the request, the list keeps its own.
        if (p.colAcotacion) lista->colAcotacion = p.colAcotacion;
        return lista;
    };
}
