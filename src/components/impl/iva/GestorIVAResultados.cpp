// Results, payment and refund (the model-300 filing check: GestorIVAValidar300.cpp;
// the other models' filing checks and the bank helpers of filing: GestorIVAPresentacion.cpp).
//
// Not written yet: each operation fails with the "not implemented" error
// that names it, until the result pages and the filing have their rules.
#include "GestorIVAMotor.h"

#include "NoImplementada.h"

bool GestorIVAMotor::booResultadoAIngresar(const QString&, const DataSet&, QString&) const {
    noImplementada(QStringLiteral("GestorIVA.booResultadoAIngresar"), m_strIdioma);
}

bool GestorIVAMotor::booMostrarComoCompensar(const QString&, DataSet&, bool&) {
    noImplementada(QStringLiteral("GestorIVA.booMostrarComoCompensar"), m_strIdioma);
}

bool GestorIVAMotor::booSinDevolucion(DataSet&) {
    noImplementada(QStringLiteral("GestorIVA.booSinDevolucion"), m_strIdioma);
}
