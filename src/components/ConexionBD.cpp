/*
 * Moves statements in and out of collections and adds a failure's cause to its message.
 */
#include "ConexionBD.h"

SentenciaSQL SentenciaSQL::desde(const Value& item) {
    // Object items are copied out as SentenciaSQL; any other item becomes a statement of its text
    // with no parameters.
    if (item.isObject()) return *item.as<SentenciaSQL>();
    return SentenciaSQL(item.toText());
}

Value SentenciaSQL::comoValor(SentenciaSQL sentencia) {
    return Value(std::make_shared<SentenciaSQL>(std::move(sentencia)));
}

QString ConexionBD::strConMotivo(const QString& strMensaje) const {
    const QString motivo = strMotivoUltimoError();
    return motivo.isEmpty() ? strMensaje : strMensaje + QLatin1Char('\n') + motivo;
}
