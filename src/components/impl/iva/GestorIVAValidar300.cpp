// The filing check of the quarterly returns (models 300, 320, 330 and 331):
// the validations of every page of the return's chain, as findings; and
// the filing check of the pages of a chain that the other models share.
#include "GestorIVAMotor.h"
#include "MotorInterno.h"

#include "core/RuntimeError.h"

bool GestorIVAMotor::booValidar300(DataSet& colDatos, CollectionPtr& hallazgos) {
    if (!hallazgos) hallazgos = std::make_shared<Collection>();
    const QString modelo = modeloConjunto(colDatos);
    if (modelo != QLatin1String("300") && modelo != QLatin1String("320") && modelo != QLatin1String("330") &&
        modelo != QLatin1String("331"))
        throw RuntimeError(
            QStringLiteral("La declaración del modelo '%1' no se valida como modelo 300").arg(modelo), 5);
    return booValidarPaginas(cadenaPantallas(modelo), colDatos, hallazgos, "booValidar300");
}

bool GestorIVAMotor::booValidarPaginas(const QStringList& pantallas, DataSet& colDatos,
                                       CollectionPtr& hallazgos, const char* operacion) {
    if (!hallazgos) hallazgos = std::make_shared<Collection>();
    // Every page is checked before any is validated: a chain checked in part
    // would let a return through on the pages that happen to have rules.
    for (const QString& pantalla : pantallas)
        moduloEscrito(pantalla, operacion);
    ListaErrores lista;
    for (const QString& pantalla : pantallas)
        booValidarPantalla(colDatos, lista, pantalla, nullptr);
    MotorIVA::agregarHallazgos(lista, *hallazgos);
    return lista.intNumeroErrores() == 0;
}
