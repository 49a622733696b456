// The filing check of model 310: the return's header (declarant, model,
// year and quarter), then the checks of every page of its chain, as findings.
#include "GestorIVAMotor.h"
#include "MotorInterno.h"

bool GestorIVAMotor::booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) {
    const QString modelo = QStringLiteral("310");
    if (!booValidarCabecera(modelo, colDatos, hallazgos)) return false;
    // Every page is checked before any is validated: a chain checked in part
    // would let a return through on the pages that happen to have rules.
    QStringList paginas = cadenaPantallas(modelo);
    paginas.removeAll(QStringLiteral("F_PERIODO")); // the header's check above
    for (const QString& pantalla : paginas)
        moduloEscrito(pantalla, "booValidar310");
    ListaErrores lista;
    for (const QString& pantalla : paginas)
        booValidarPantalla(colDatos, lista, pantalla, nullptr);
    MotorIVA::agregarHallazgos(lista, *hallazgos);
    // Findings to report, warnings included, make the answer False.
    return lista.intNumeroErrores() == 0;
}
