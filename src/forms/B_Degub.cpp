#include "B_Degub.h"

#include "VarGlobal.h"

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

void MostrarDepuracion(const QString&, const QString&, const Collection&, const QString&, int) {}

} // namespace B_Degub
