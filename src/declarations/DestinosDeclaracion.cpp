/*
 * Reads T_DESTINOS through the write connection into a hash from each trimmed code to its text,
 * and throws the connection's last error when the query fails.
 */
#include "DestinosDeclaracion.h"

#include "components/ConexionBD.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"

QHash<QString, QString> textosDestino(const QString& strIdioma) {
    ConexionBD& bd = *varGlobal().objBDEscritura;
    Collection filas;
    if (!bd.booConsultar(SentenciaSQL(QStringLiteral("SELECT CODIGO, TXT_CAS, TXT_EUS FROM T_DESTINOS")),
                         filas))
        throw RuntimeError(bd.strUltimoError());
    QHash<QString, QString> textos;
    for (int i = 1; i <= filas.count(); ++i) {
        const auto fila = filas.objectAt<Collection>(i);
        // Items count from 1: item 1 is the code, item 3 the Basque text when basqueWhenE holds,
        // otherwise item 2; a repeated code keeps the last row's text.
        textos.insert(trimBlanks(fila->item(1).toText()),
                      fila->item(basqueWhenE(strIdioma) ? 3 : 2).toText());
    }
    return textos;
}
