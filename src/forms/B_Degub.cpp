/*
 * Holds the debug switch in a file-local flag and offers trace entry points that swallow every
 * exception and return an empty Value. MostrarDepuracion does nothing, so a trace costs only the
 * work of building its listing.
 */
#include "B_Degub.h"

#include "VarGlobal.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
bool g_depuracion = false;
}

namespace B_Degub {

void EstablecerDepuracion(bool booActivar) {
    g_depuracion = booActivar;
}
bool booDepuracion() {
    return g_depuracion;
}

Value MostrarSQLDepuracion(const QString& strTipo, const QString& strTitulo, const Collection& colSentencias,
                           const QString& strIdioma) {
    try {
        MostrarDepuracion(strTipo, strTitulo, colSentencias, strIdioma, 1);
    } catch (...) {
    }
    return Value();
}

Value MostrarDatosDepuracion(const QString& strTitulo, const QString& strObjeto, const DataObject& objDatos,
                             const QString& strIdioma) {
    try {
        Collection listado;
        varGlobal().objGestorObjetos->VolcarObjeto(strObjeto, objDatos, listado, strIdioma);
        MostrarDepuracion(strObjeto, strTitulo, listado, strIdioma, 2);
    } catch (...) {
    }
    return Value();
}

void MarcarPasoArranque(const QString& strPaso) {
    static QElapsedTimer total;
    static qint64 anterior = 0;
    // The timer starts on the first mark, so the first step and the total both count from that
    // call.
    if (!total.isValid()) total.start();
    const qint64 ahora = total.nsecsElapsed();
    if (g_depuracion)
        std::fprintf(stderr, "arranque %8.2f ms %8.2f ms  %s\n", (ahora - anterior) / 1e6, ahora / 1e6,
                     strPaso.toLocal8Bit().constData());
    // The previous mark is kept even while the switch is off, so each step always times from the
    // mark before it.
    anterior = ahora;
}

void MostrarDepuracion(const QString&, const QString&, const Collection&, const QString&, int) {}

} // namespace B_Degub
