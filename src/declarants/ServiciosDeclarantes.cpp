/*
 * Keeps one declarant services object and installs a factory in the program's services that builds
 * a declarant list window from the request's fields.
 */
#include "ServiciosDeclarantes.h"

#include "F_DECLARANTE_LISTA.h"

#include "startup/ServiciosPrograma.h"

ServiciosDeclarantes& serviciosDeclarantes() {
    // Function-local static, built on the first call and shared by every later one.
    static ServiciosDeclarantes servicios;
    return servicios;
}

void RegistrarDeclarantes() {
    serviciosPrograma().nuevaListaDeclarantes =
        [](const ServiciosPrograma::ListaDeclarantes& p) -> VentanaHija* {
        auto* lista = new F_DECLARANTE_LISTA();
        lista->strIdioma = p.strIdioma;
        lista->booNuevo = p.booNuevo;
        lista->strNifSeleccionado = p.strNifSeleccionado;
        if (p.colAcotacion) lista->colAcotacion = p.colAcotacion;
        return lista;
    };
}
