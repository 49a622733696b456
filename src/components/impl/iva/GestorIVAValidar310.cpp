// The filing check of the simplified regime's returns, models 310 and 391:
// the return's header (declarant, model, year and period), then the checks
// of every page of its chain, as findings (on model 391 the invoice series
// too, the last page of its chain).
#include "GestorIVAMotor.h"

bool GestorIVAMotor::booValidarSimplificado(const QString& strModelo, DataSet& colDatos,
                                            CollectionPtr& hallazgos, const char* operacion) {
    if (!booValidarCabecera(strModelo, colDatos, hallazgos)) return false;
    QStringList paginas = cadenaPantallas(strModelo);
    paginas.removeAll(QStringLiteral("F_PERIODO")); // the header's check above
    return booValidarPaginas(paginas, colDatos, hallazgos, operacion);
}

bool GestorIVAMotor::booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) {
    return booValidarSimplificado(QStringLiteral("310"), colDatos, hallazgos, "booValidar310");
}

bool GestorIVAMotor::booValidar391(DataSet& colDatos, CollectionPtr& hallazgos) {
    return booValidarSimplificado(QStringLiteral("391"), colDatos, hallazgos, "booValidar391");
}
