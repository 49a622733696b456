/*
 * Fills the shared service tables with this folder's entry points: a factory for the returns list
 * window, a start-up hook that completes stored totals, and the pages' pro-rata dialog, which it
 * opens over the editor's own record.
 */
#include "RegistroDeclaraciones.h"

#include "F_DECLARACION_LISTA.h"
#include "F_PRORRATA_LISTA.h"
#include "clsDeclaracion.h"

#include "forms/ServiciosDeclarantes.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"

void RegistrarDeclaraciones() {
    serviciosDeclarantes().nuevaListaDeclaraciones =
        [](const ServiciosDeclarantes::ListaDeclaraciones& p) -> VentanaHija* {
        auto* lista = new F_DECLARACION_LISTA();
        // Members that p leaves null keep the list's own defaults.
        if (p.colDatos) lista->colDatos = p.colDatos;
        lista->strIdioma = p.strIdioma;
        if (p.colAcotacionDeclarantes) lista->colAcotacionDeclarantes = p.colAcotacionDeclarantes;
        return lista;
    };
    serviciosPrograma().CompletarDeclaraciones = [] { clsDeclaracion::CompletarTotales(); };
    // The annual-information page keeps the return's pro-rata lines in the
    // list, over the editor's own record.
    serviciosPaginas().prorratas = [](QWidget* parent, const RegistroDeclaracionPtr& registro,
                                      const QString& strIdioma) {
        clsDeclaracionPtr objDeclaracion = clsDeclaracionDe(registro);
        // A record that registroPaginas did not make has no instance behind it, so this fails with
        // error 91.
        if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        // The list lives on the stack, so it runs through exec and is gone when the lambda
        // returns.
        F_PRORRATA_LISTA lista(parent);
        lista.objDeclaracion = objDeclaracion;
        lista.strIdioma = strIdioma;
        lista.exec();
    };
}
