#include "MovimientosDeclaracion.h"

#include "core/RuntimeError.h"

bool booCambiarEjercicioPeriodo(clsDeclaracion&, const DataSetPtr&, const QString&) {
    throw RuntimeError(QStringLiteral("No implementado: booCambiarEjercicioPeriodo"));
}

bool booCopiarDeclaracion(const DataObjectPtr&, const Collection&, const QString&, DataSetPtr&) {
    throw RuntimeError(QStringLiteral("No implementado: booCopiarDeclaracion"));
}
