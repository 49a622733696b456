/*
 * Each accessor returns a registry held by the current VarGlobal, so entries registered at
 * start-up live with that object: a new VarGlobal starts with empty registries, and a call while
 * none exists throws.
 */
#include "ServiciosPrograma.h"

#include "ServiciosDeclaraciones.h"
#include "ServiciosDeclarantes.h"
#include "ServiciosPaginas.h"
#include "VarGlobal.h"

ServiciosPrograma& serviciosPrograma() {
    return varGlobal().serviciosPrograma;
}

ServiciosDeclarantes& serviciosDeclarantes() {
    return varGlobal().serviciosDeclarantes;
}

ServiciosDeclaraciones& serviciosDeclaraciones() {
    return varGlobal().serviciosDeclaraciones;
}

ServiciosPaginas& serviciosPaginas() {
    return varGlobal().serviciosPaginas;
}

ServiciosPresentacion& serviciosPresentacion() {
    return varGlobal().serviciosPresentacion;
}

ServiciosGestorPresentaciones& serviciosGestorPresentaciones() {
    return varGlobal().serviciosGestorPresentaciones;
}
