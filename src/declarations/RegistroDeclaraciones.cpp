#include "RegistroDeclaraciones.h"

#include "F_DECLARACION_LISTA.h"

#include "forms/ServiciosDeclarantes.h"

void RegistrarDeclaraciones() {
    serviciosDeclarantes().nuevaListaDeclaraciones =
        [](const ServiciosDeclarantes::ListaDeclaraciones& p) -> VentanaHija* {
        auto* lista = new F_DECLARACION_LISTA();
        if (p.colDatos) lista->colDatos = p.colDatos;
        lista->strIdioma = p.strIdioma;
        if (p.colAcotacionDeclarantes) lista->colAcotacionDeclarantes = p.colAcotacionDeclarantes;
        return lista;
    };
}
