/*
 * Throws a run-time error with code kErrorNoImplementada that names the operation, its message in
 * Basque when the language is "E" and in Spanish for "C" or any other value.
 */
#include "NoImplementada.h"

#include "core/RuntimeError.h"

void noImplementada(const QString& strOperacion, const QString& strIdioma) {
    if (strIdioma == QLatin1String("E"))
        throw RuntimeError(QStringLiteral("%1 eragiketa ez dago oraindik programaren bertsio honetan egina.")
                               .arg(strOperacion),
                           kErrorNoImplementada);
    throw RuntimeError(
        QStringLiteral("La operación %1 no está implementada todavía en esta versión del programa.")
            .arg(strOperacion),
        kErrorNoImplementada);
}
