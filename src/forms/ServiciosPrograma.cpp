#include "ServiciosPrograma.h"

#include "ServiciosDeclarantes.h"
#include "ServiciosPaginas.h"
#include "VarGlobal.h"

ServiciosPrograma& serviciosPrograma() {
    return varGlobal().serviciosPrograma;
}

ServiciosDeclarantes& serviciosDeclarantes() {
    return varGlobal().serviciosDeclarantes;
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
