#include "ClsPresentacion.h"

#include "core/ErrorTrap.h"
#include "core/RuntimeError.h"
#include "forms/QARNO_MAIN.h"

namespace {
[[noreturn]] void noImplementada(const QString& strOperacion, const QString& strIdioma) {
    if (strIdioma == QLatin1String("E"))
        throw RuntimeError(QStringLiteral("%1 eragiketa ez dago oraindik programaren bertsio honetan egina.")
                               .arg(strOperacion));
    throw RuntimeError(
        QStringLiteral("La operación %1 no está implementada todavía en esta versión del programa.")
            .arg(strOperacion));
}
} // namespace

bool ClsPresentacion::booRealizarPresentacion(Collection&, QString, bool&, GestorPresentaciones*&) {
    booVenzaNetMostrado = false;
    noImplementada(QStringLiteral("ClsPresentacion.booRealizarPresentacion"), strIdioma);
}

bool ClsPresentacion::booModificarFormaPago(GestorPresentaciones*, Collection&) {
    noImplementada(QStringLiteral("ClsPresentacion.booModificarFormaPago"), strIdioma);
}

QString ClsPresentacion::strMensaje(int intNumero) const {
    return QARNO_MAIN::strObtenerMensaje(QStringLiteral("VAL"), intNumero, strIdioma);
}
