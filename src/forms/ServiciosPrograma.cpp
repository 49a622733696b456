#include "ServiciosPrograma.h"

#include "ServiciosDeclarantes.h"
#include "VarGlobal.h"

ServiciosPrograma& serviciosPrograma() {
    return varGlobal().serviciosPrograma;
}

ServiciosDeclarantes& serviciosDeclarantes() {
    return varGlobal().serviciosDeclarantes;
}
