// Results, payment and refund (the model-300 filing check: GestorIVAValidar300.cpp;
// the other models' filing checks and the bank helpers of filing: GestorIVAPresentacion.cpp).
//
// The result type of a return is the one its summary ("CABECERA", from the
// stored returns' view) derives: "I" an amount to pay, "C" to compensate,
// "D" to refund, "S" no activity, "Z" nil.
//
// Not written yet: the other operations fail with the "not implemented"
// error that names them, until the pages that need them have their rules.
#include "GestorIVAMotor.h"

#include "NoImplementada.h"

bool GestorIVAMotor::booResultadoAIngresar(const QString&, const DataSet& colDatos, QString& strTexto) const {
    strTexto = textoCampo(colDatos, m_nombres[Cabecera], QStringLiteral("TIPO_RDO")).trimmed();
    return strTexto == QLatin1String("I");
}

// A refund is shown as what it is: where a return may carry a negative
// result forward instead, its own pages put it to compensation.
bool GestorIVAMotor::booMostrarComoCompensar(const QString&, DataSet&, bool& booMostrar) {
    booMostrar = false;
    return true;
}

bool GestorIVAMotor::booSinDevolucion(DataSet&) {
    noImplementada(QStringLiteral("GestorIVA.booSinDevolucion"), m_strIdioma);
}
