// Results, payment and refund (the model-300 filing check: GestorIVAValidar300.cpp;
// the other models' filing checks and the bank helpers of filing: GestorIVAPresentacion.cpp).
//
// The result type of a return is the one its summary ("CABECERA", from the
// stored returns' view) derives: "I" an amount to pay (an annual summary's
// complementary refund with a total debt too), "C" to compensate,
// "D" to refund, "S" no activity, "Z" nil (an annual summary's
// complementary refund that leaves nothing too).
//
#include "GestorIVAMotor.h"
#include "Pantallas.h"

#include "core/RuntimeError.h"

bool GestorIVAMotor::booResultadoAIngresar(const QString&, const DataSet& colDatos, QString& strTexto) const {
    strTexto = textoCampo(colDatos, m_nombres[Cabecera], QStringLiteral("TIPO_RDO")).trimmed();
    return strTexto == QLatin1String("I");
}

// An annual summary's surcharge and interest count only while its own type
// is "I" (the rule of its result page, PantallasResultado390.cpp): amounts
// left in them from a time when it was stay out of a complementary refund
// that pays back, which is to pay too.
bool GestorIVAMotor::booRecargosCuentan(const QString& strModelo, const DataSet& colDatos) const {
    if (!booResultadoAIngresar(strModelo, colDatos)) return false;
    const QString strObjeto = strObjetoModelo(strModelo);
    if (strObjeto != m_nombres[Dec390] && strObjeto != m_nombres[Dec391]) return true;
    return colDatos.hasObject(strObjeto) &&
           ::booRecargosCuentan(textoCampo(colDatos, strObjeto, QStringLiteral("TIPO_RES")));
}

// A refund is shown as what it is: where a return may carry a negative
// result forward instead, its own pages put it to compensation.
bool GestorIVAMotor::booMostrarComoCompensar(const QString&, DataSet&, bool& booMostrar) {
    booMostrar = false;
    return true;
}

// A return can be a refund return (model 331) only while its result, the
// attributable quota less the quotas compensated from earlier periods, is
// negative (the rules of "F_REGU3", PantallasAjustes331.cpp): a result of
// zero or more gives nothing to refund.
bool GestorIVAMotor::booSinDevolucion(DataSet& colDatos) {
    const QString declaracion = m_nombres[Declaracion];
    if (!colDatos.hasObject(declaracion))
        throw RuntimeError(QStringLiteral("El conjunto de datos no contiene el objeto '%1'").arg(declaracion),
                           5);
    const DataObject& d = *colDatos.object(declaracion);
    const Currency atribuible = objetos().vntValor(declaracion, QStringLiteral("CUOTA_VNZ"), d).toCurrency();
    const Currency compensada = objetos().vntValor(declaracion, QStringLiteral("CUOTA_COMP"), d).toCurrency();
    return atribuible - compensada >= Currency();
}
