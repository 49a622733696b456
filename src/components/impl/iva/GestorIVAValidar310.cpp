// The filing check of model 310: the return's header (declarant, model,
// year and quarter), then the checks of every page of its chain, as findings.
#include "GestorIVAMotor.h"

bool GestorIVAMotor::booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) {
    const QString modelo = QStringLiteral("310");
    if (!booValidarCabecera(modelo, colDatos, hallazgos)) return false;
    QStringList paginas = cadenaPantallas(modelo);
    paginas.removeAll(QStringLiteral("F_PERIODO")); // the header's check above
    return booValidarPaginas(paginas, colDatos, hallazgos, "booValidar310");
}
