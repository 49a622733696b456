#include "clsDeclarante.h"

#include "components/ConexionBD.h"
#include "components/UtilidadesGlobales.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/B_Degub.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

#include <sqlite3.h>

namespace {

const QString kObjeto = QStringLiteral("DECLARANTE");
const QString kConexion = QStringLiteral("DEC_DATOS_PERSONA");

// A data set holding the caller's record itself under "DECLARANTE".
DataSetPtr conjuntoDe(const DataObjectPtr& registro) {
    auto colDatos = DataSet::create();
    colDatos->addObject(registro, kObjeto);
    return colDatos;
}

// The postal code as a loaded record shows it: one stored shorter than five
// characters (blanks aside) is filled to five, any other is left as stored.
QString strCodigoPostalCargado(const QString& guardado) {
    const QString codigo = trimBlanks(guardado);
    if (codigo.length() >= 5) return guardado;
    return nuevoUtilidadesGlobales()->strRellenar(codigo, 5, QStringLiteral("0"));
}

// The data set to store over a stored declarant. A postal code the record
// still shows as the load filled it goes back as it was stored: a declarant
// opened and accepted as it was is stored as it was.
DataSetPtr conCodigoPostalGuardado(const DataSetPtr& colDatos) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const DataObject& registro = *colDatos->object(kObjeto);
    const QString codigo = objetos.vntValor(kObjeto, QStringLiteral("COD_POS"), registro).toText();
    Collection filas;
    if (!varGlobal().objBDEscritura->booConsultar(
            SentenciaSQL(QStringLiteral("SELECT COD_POS FROM PERSONAS WHERE NIF = ?"),
                         {objetos.vntValor(kObjeto, QStringLiteral("NIF"), registro)}),
            filas) ||
        filas.count() != 1)
        return colDatos;
    const QString guardado = filas.objectAt<Collection>(1)->item(1).toText();
    if (guardado == codigo || strCodigoPostalCargado(guardado) != codigo) return colDatos;
    DataSetPtr copia = colDatos->copy();
    objetos.AsignarValor(kObjeto, QStringLiteral("COD_POS"), Value(guardado), *copia->object(kObjeto));
    return copia;
}

// Runs the one statement of a store or a delete as a unit of work on the
// user database. The unit ends (committed or rolled back) before the caller
// tells the user anything.
bool booEjecutarUnaSentencia(const Collection& sentencias) {
    ConexionBD& bd = *varGlobal().objBDEscritura;
    Database::Transaction unidad(*bd.dbBaseDatos());
    if (!bd.booEjecutar(SentenciaSQL::desde(sentencias.item(1)), true, false)) return false;
    unidad.commit();
    return true;
}

} // namespace

bool clsDeclarante::booNuevo(DataObject& p_colDatos) {
    return trapped(QStringLiteral("NUEVO Declarante"), false, [&] {
        p_colDatos.clear();
        varGlobal().objGestorObjetos->CrearObjeto(kObjeto, p_colDatos);
        return true;
    });
}

bool clsDeclarante::booBAS_MEM(const DataObjectPtr& p_colDatos, const QString& p_strNif) {
    return trapped(QStringLiteral("(declarante) BAS->MEM"), false, [&] {
        if (!p_colDatos)
            throw RuntimeError(QStringLiteral("No se ha indicado el registro del declarante"), 91);
        const QString nif = trimBlanks(p_strNif.toUpper());
        booNuevo(*p_colDatos);
        DataSetPtr colDatos = conjuntoDe(p_colDatos);
        if (nif.isEmpty()) return true;

        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        objetos.AsignarValor(kObjeto, QStringLiteral("NIF"), Value(nif), *p_colDatos);
        if (!QARNO_MAIN::booRecuperarDatosConexion(kConexion, *colDatos)) return false;

        const QString codigo = objetos.vntValor(kObjeto, QStringLiteral("COD_POS"), *p_colDatos).toText();
        const QString cargado = strCodigoPostalCargado(codigo);
        if (cargado != codigo)
            objetos.AsignarValor(kObjeto, QStringLiteral("COD_POS"), Value(cargado), *p_colDatos);
        return true;
    });
}

bool clsDeclarante::booMEM_BAS(const DataSetPtr& p_colDatos, bool p_booAlta, const QString& p_strIdioma) {
    return trapped(QStringLiteral("(Declarante) MEM->BAS"), false, [&] {
        if (!p_colDatos)
            throw RuntimeError(QStringLiteral("No se han indicado los datos del declarante"), 91);
        VarGlobal& g = varGlobal();
        ConexionBD& bd = *g.objBDEscritura;
        {
            // One unit: the stored declarant read and written over. It ends
            // (committed or rolled back) before the user is told anything.
            Database::Transaction unidad(*bd.dbBaseDatos());
            const DataSetPtr datos = p_booAlta ? p_colDatos : conCodigoPostalGuardado(p_colDatos);
            Collection sentencias;
            const bool construida = p_booAlta ? g.objGestorConexionesSQL->booSQLInsertar(
                                                    kConexion, *datos, *g.objGestorObjetos, sentencias)
                                              : g.objGestorConexionesSQL->booSQLActualizar(
                                                    kConexion, *datos, *g.objGestorObjetos, sentencias);
            if (!construida || sentencias.count() != 1) return false;
            B_Degub::MostrarSQLDepuracion(QStringLiteral("SQL"),
                                          QStringLiteral("SQL para grabar el Declarante"), sentencias,
                                          p_strIdioma);
            if (bd.booEjecutar(SentenciaSQL::desde(sentencias.item(1)), true, false)) {
                unidad.commit();
                return true;
            }
        }
        if (bd.booErrorNotificable())
            msgBox(bd.strConMotivo(QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 2, p_strIdioma)),
                   Msg::Information, QStringLiteral("Orvandia"));
        return false;
    });
}

bool clsDeclarante::booELIMINAR(const DataObjectPtr& p_colDatos, const QString& p_strIdioma) {
    return trapped(QStringLiteral("(Declarante) ELIMINAR"), false, [&] {
        if (!p_colDatos)
            throw RuntimeError(QStringLiteral("No se ha indicado el registro del declarante"), 91);
        VarGlobal& g = varGlobal();
        Collection sentencias;
        if (!g.objGestorConexionesSQL->booSQLBorrar(kConexion, *conjuntoDe(p_colDatos), *g.objGestorObjetos,
                                                    sentencias) ||
            sentencias.count() != 1)
            return false;
        B_Degub::MostrarSQLDepuracion(QStringLiteral("SQL"), QStringLiteral("SQL para borrar el Declarante"),
                                      sentencias, p_strIdioma);
        return booEjecutarUnaSentencia(sentencias);
    });
}

QList<clsDeclarante::ColumnaNif> clsDeclarante::colTablasDelDeclarante() {
    QList<ColumnaNif> tablas;
    for (const GestorConexionesSQL::TablaClave& t : varGlobal().objGestorConexionesSQL->lstTablasClave())
        tablas.append({t.strTabla, t.strColumnaNif});
    return tablas;
}

bool clsDeclarante::booExisteNif(const QString& p_strNif) {
    return trapped(QStringLiteral("Existe Nif"), false, [&] {
        Collection filas;
        if (!varGlobal().objBDEscritura->booConsultar(
                SentenciaSQL(QStringLiteral("SELECT NIF FROM PERSONAS WHERE NIF = ?"), {Value(p_strNif)}),
                filas))
            return false;
        return filas.count() > 0;
    });
}

qint64 clsDeclarante::lngSelloCuenta(const QString& p_strNif) {
    Database::Statement st(*varGlobal().objBDEscritura->dbBaseDatos(),
                           QStringLiteral("SELECT SELLO FROM SELLOS_CUENTAS WHERE NIF = ?"));
    st.bind(1, Value(p_strNif));
    return st.step() ? sqlite3_column_int64(st.handle(), 0) : 0;
}

bool clsDeclarante::booCambiarNif(const QString& p_strActual, const QString& p_strNuevo) {
    return trapped(QStringLiteral("Update NIf"), false, [&] {
        ConexionBD& bd = *varGlobal().objBDEscritura;
        auto ejecutar = [&](const QString& sql, bool exigirFilas) {
            if (!bd.booEjecutar(SentenciaSQL(sql, {Value(p_strNuevo), Value(p_strActual)}), true,
                                exigirFilas))
                throw RuntimeError(bd.strUltimoError());
        };
        // One unit: the declarant never ends apart from its returns.
        Database::Transaction unidad(*bd.dbBaseDatos());
        ejecutar(QStringLiteral("UPDATE PERSONAS SET NIF = ? WHERE NIF = ?"), true);
        // The table and column names come from our own definitions, never from the user.
        for (const ColumnaNif& c : colTablasDelDeclarante())
            ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(c.tabla, c.columna), false);
        unidad.commit();
        return true;
    });
}
