/*
 * Keeps the one process-wide ServiciosDeclaraciones, built on first use.
 */
#include "ServiciosDeclaraciones.h"

ServiciosDeclaraciones& serviciosDeclaraciones() {
    static ServiciosDeclaraciones servicios;
    return servicios;
}
