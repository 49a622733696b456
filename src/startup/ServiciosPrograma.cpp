/*
 * Holds the program's single ServiciosPrograma, created on first use.
 */
#include "ServiciosPrograma.h"

ServiciosPrograma& serviciosPrograma() {
    static ServiciosPrograma servicios;
    return servicios;
}
