// Filing checks of the models, results, payment and refund.
//
// Not written yet: each operation fails with the "not implemented" error
// that names it, until the result pages and the filing have their rules.
#include "GestorIVAMotor.h"

#include "NoImplementada.h"

bool GestorIVAMotor::booValidar310(DataSet&, CollectionPtr&) {
    noImplementada(QStringLiteral("GestorIVA.booValidar310"), m_strIdioma);
}
bool GestorIVAMotor::booValidar390(DataSet&, CollectionPtr&) {
    noImplementada(QStringLiteral("GestorIVA.booValidar390"), m_strIdioma);
}
bool GestorIVAMotor::booValidar391(DataSet&, CollectionPtr&) {
    noImplementada(QStringLiteral("GestorIVA.booValidar391"), m_strIdioma);
}

bool GestorIVAMotor::booResultadoAIngresar(const QString&, const DataSet&, QString&) const {
    noImplementada(QStringLiteral("GestorIVA.booResultadoAIngresar"), m_strIdioma);
}

bool GestorIVAMotor::booIncluirCuenta(const DataSet&, const QString&, bool&) const {
    noImplementada(QStringLiteral("GestorIVA.booIncluirCuenta"), m_strIdioma);
}

void GestorIVAMotor::PrepararCuenta(DataSet&) {
    noImplementada(QStringLiteral("GestorIVA.PrepararCuenta"), m_strIdioma);
}

void GestorIVAMotor::CalcularIntDemVarVal(const DataSet&, Currency&, Currency&, bool&) const {
    noImplementada(QStringLiteral("GestorIVA.CalcularIntDemVarVal"), m_strIdioma);
}

bool GestorIVAMotor::booMostrarComoCompensar(const QString&, DataSet&, bool&) {
    noImplementada(QStringLiteral("GestorIVA.booMostrarComoCompensar"), m_strIdioma);
}

bool GestorIVAMotor::booSinDevolucion(DataSet&) {
    noImplementada(QStringLiteral("GestorIVA.booSinDevolucion"), m_strIdioma);
}
