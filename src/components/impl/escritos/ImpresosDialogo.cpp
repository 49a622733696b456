/*
 * Shows a letter component as a modal DialogoEscrito over the active window. It also instantiates
 * the three template kinds and supplies factories that return each one behind its interface.
 */
#include "ImpresosDialogo.h"

#include <QApplication>

template <class Interfaz, TipoEscrito Tipo>
void ImpresoDialogo<Interfaz, Tipo>::Mostrar(const QString& strIdioma, const QString& strModelo,
                                             bool booPrueba) {
    // The dialog keeps its own copy of m_datos, so nothing typed in it reaches the component.
    DialogoEscrito dialogo(Tipo, m_datos, strIdioma, strModelo, booPrueba, QApplication::activeWindow());
    dialogo.exec();
}

template class ImpresoDialogo<ImpresoRectificacion, TipoEscrito::Rectificacion>;
template class ImpresoDialogo<ImpresoRequerimiento, TipoEscrito::Requerimiento>;
template class ImpresoDialogo<ImpresoRecurso, TipoEscrito::Recurso>;

std::unique_ptr<ImpresoRectificacion> nuevoImpresoRectificacion() {
    return std::make_unique<ImpresoRectificacionDialogo>();
}
std::unique_ptr<ImpresoRequerimiento> nuevoImpresoRequerimiento() {
    return std::make_unique<ImpresoRequerimientoDialogo>();
}
std::unique_ptr<ImpresoRecurso> nuevoImpresoRecurso() {
    return std::make_unique<ImpresoRecursoDialogo>();
}
