/*
 * Implements the pro-rata line record on top of a one-object data set that wraps the caller's
 * record under "PRORRATA". The SQL component builds each INSERT, UPDATE or DELETE from that set
 * through the kConexion definition, and exactly one statement is run on the write database. Stores
 * and deletes run inside booUnidadDeTrabajo, and abandon it by throwing FalloGrabacion. The line
 * limit is counted in that same unit, before the INSERT. The static reads use the same write
 * connection and throw RuntimeError when a query fails.
 */
#include "clsProrrata.h"

#include "UnidadTrabajo.h"
#include "components/ConexionBD.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/B_Degub.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

namespace {

const QString kObjeto = QStringLiteral("PRORRATA");
const QString kConexion = QStringLiteral("DATOS_PRORRATA");

// A data set holding the caller's record itself under "PRORRATA".
DataSetPtr conjuntoDe(const DataObjectPtr& registro) {
    // Error 91 is thrown for a null record, so the caller's trap reports it instead of
    // dereferencing null.
    if (!registro) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    auto colDatos = DataSet::create();
    colDatos->addObject(registro, kObjeto);
    return colDatos;
}

// The one statement of a store or delete of a line; a list that cannot be
// built, or holds another number of statements, runs nothing.
SentenciaSQL sentenciaUnica(bool construida, const Collection& sentencias, const QString& strTitulo,
                            const QString& strIdioma) {
    // The built list goes to the debug display before its length is checked, so a list of the
    // wrong length is still shown.
    if (construida) B_Degub::MostrarSQLDepuracion(QStringLiteral("SQL"), strTitulo, sentencias, strIdioma);
    // Either case throws an empty FalloGrabacion, which ends the caller's unit before anything
    // runs.
    if (!construida || sentencias.count() != 1) throw FalloGrabacion();
    // Collections are 1-based, so item 1 is the single statement.
    return SentenciaSQL::desde(sentencias.item(1));
}

// The number of lines stored for the return of a line.
int intLineasDeclaracion(const DataObject& linea) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    Collection filas;
    ConexionBD& bd = *varGlobal().objBDEscritura;
    // The year is bound as text, as lngSiguienteOrden binds it. A failed query, or a result that
    // is not exactly one row, throws with the database's last error.
    if (!bd.booConsultar(
            SentenciaSQL(
                QStringLiteral("SELECT COUNT(*) FROM PRORRATA WHERE DEC_NIF = ? AND EJERCICIO = ? AND "
                               "SECUENCIA = ?"),
                {objetos.vntValor(kObjeto, QStringLiteral("NIF"), linea),
                 Value(objetos.vntValor(kObjeto, QStringLiteral("EJERCICIO"), linea).toText()),
                 objetos.vntValor(kObjeto, QStringLiteral("SECUENCIA"), linea)}),
            filas) ||
        filas.count() != 1)
        throw RuntimeError(bd.strUltimoError());
    // This is the first column of the only row; COUNT(*) gives 0 for a return with no lines.
    return filas.objectAt<Collection>(1)->item(1).toInt();
}

} // namespace

// Builds, limits and runs the line's statement, throwing to abandon the surrounding unit.
// booLimitar false skips the line limit.
void GuardarProrrata(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma, bool booLimitar) {
    if (!colDatos) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    VarGlobal& g = varGlobal();
    Collection sentencias;
    const bool construida =
        booAlta
            ? g.objGestorConexionesSQL->booSQLInsertar(kConexion, *colDatos, *g.objGestorObjetos, sentencias)
            : g.objGestorConexionesSQL->booSQLActualizar(kConexion, *colDatos, *g.objGestorObjetos,
                                                         sentencias);
    const SentenciaSQL s =
        sentenciaUnica(construida, sentencias, QStringLiteral("SQL para grabar la Prorrata"), strIdioma);
    // Counted inside the unit: two windows cannot both add the last line.
    if (booAlta && booLimitar &&
        intLineasDeclaracion(*colDatos->object(kObjeto)) >= clsProrrata::kMaximoLineas)
        throw FalloGrabacion(clsProrrata::strTextoMaximo(strIdioma), clsProrrata::strTituloMaximo(strIdioma));
    ConexionBD& bd = *g.objBDEscritura;
    // A notifiable error carries "CLS" 2 with the database's reason, titled "Orvandia"; any other
    // failure carries no text.
    if (!bd.booEjecutar(s, true, false))
        throw bd.booErrorNotificable()
            ? FalloGrabacion(
                  bd.strConMotivo(QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 2, strIdioma)),
                  QStringLiteral("Orvandia"))
            : FalloGrabacion();
}

bool clsProrrata::booNuevo(DataObject& p_colDatos) {
    return trapped(QStringLiteral("NUEVA Prorrata"), false, [&] {
        // Item 1 is removed until the record is empty, since indexes are 1-based. CrearObjeto then
        // fills it with the blank fields.
        while (!p_colDatos.isEmpty())
            p_colDatos.remove(1);
        varGlobal().objGestorObjetos->CrearObjeto(kObjeto, p_colDatos);
        return true;
    });
}

QString clsProrrata::strTextoMaximo(const QString& strIdioma) {
    return textFor(strIdioma, QStringLiteral("Máximo de 9 prorratas"),
                   QStringLiteral("Gehienez 9 hainbanatze-lerro"));
}

QString clsProrrata::strTituloMaximo(const QString& strIdioma) {
    return textFor(strIdioma, QStringLiteral("Prorratas"), QStringLiteral("Hainbanatzeak"));
}

bool clsProrrata::booBAS_MEM(const DataObjectPtr& p_colDatos, int p_lngOrden, const QString& p_strNif,
                             int p_lngEjercicio, int p_lngSecuencia) {
    return trapped(QStringLiteral("(Prorrata) BAS->MEM"), false, [&] {
        // Building the set first means a null record throws here, before booNuevo dereferences it.
        DataSetPtr colDatos = conjuntoDe(p_colDatos);
        booNuevo(*p_colDatos);
        // A new line: the blank record.
        if (p_lngOrden < 1) return true;
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        // The key fields go into the record that colDatos wraps, so the load through the
        // connection below addresses this line.
        objetos.AsignarValor(kObjeto, QStringLiteral("PR_ORDEN"), Value(p_lngOrden), *p_colDatos);
        objetos.AsignarValor(kObjeto, QStringLiteral("NIF"), Value(p_strNif), *p_colDatos);
        objetos.AsignarValor(kObjeto, QStringLiteral("EJERCICIO"), Value(p_lngEjercicio), *p_colDatos);
        objetos.AsignarValor(kObjeto, QStringLiteral("SECUENCIA"), Value(p_lngSecuencia), *p_colDatos);
        return QARNO_MAIN::booRecuperarDatosConexion(kConexion, *colDatos);
    });
}

bool clsProrrata::booMEM_BAS(const DataSetPtr& p_colDatos, bool p_booAlta, const QString& p_strIdioma) {
    // Any throw from GuardarProrrata ends the unit and gives False.
    return booUnidadDeTrabajo(QStringLiteral("(Prorrata) MEM->BAS"),
                              [&] { GuardarProrrata(p_colDatos, p_booAlta, p_strIdioma); });
}

bool clsProrrata::booELIMINAR(const DataObjectPtr& p_colDatos, const QString& p_strIdioma) {
    return booUnidadDeTrabajo(QStringLiteral("(Prorrata) ELIMINAR"), [&] {
        VarGlobal& g = varGlobal();
        Collection sentencias;
        const bool construida = g.objGestorConexionesSQL->booSQLBorrar(kConexion, *conjuntoDe(p_colDatos),
                                                                       *g.objGestorObjetos, sentencias);
        const SentenciaSQL s = sentenciaUnica(construida, sentencias,
                                              QStringLiteral("SQL para borrar la Prorrata"), p_strIdioma);
        // A failed delete throws an empty FalloGrabacion.
        if (!g.objBDEscritura->booEjecutar(s, true, false)) throw FalloGrabacion();
    });
}

int clsProrrata::lngSiguienteOrden(const QString& p_strNif, int p_lngEjercicio, int p_lngSecuencia) {
    ConexionBD& bd = *varGlobal().objBDEscritura;
    Collection filas;
    // COALESCE turns "no lines" into 0 + 1 = 1. Stored orders 1, 2 and 4 give 5, so a gap left by
    // a delete is not reused.
    if (!bd.booConsultar(
            SentenciaSQL(QStringLiteral("SELECT COALESCE(MAX(ORDEN), 0) + 1 FROM PRORRATA WHERE "
                                        "DEC_NIF = ? AND EJERCICIO = ? AND SECUENCIA = ?"),
                         {Value(p_strNif), Value(QString::number(p_lngEjercicio)), Value(p_lngSecuencia)}),
            filas) ||
        filas.count() != 1)
        throw RuntimeError(bd.strUltimoError());
    return filas.objectAt<Collection>(1)->item(1).toInt();
}

bool clsProrrata::booRepetida(const DataObject& p_colLinea) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    auto v = [&](const char* campo) { return objetos.vntValor(kObjeto, QLatin1String(campo), p_colLinea); };
    // Amounts are rounded half away from zero and bound as plain text; 12.345 with 2 decimals
    // gives "12.35".
    auto numero = [&](const char* campo, int decimales) {
        return Value(v(campo).toCurrency().roundedHalfAwayFromZero(decimales).toPlainText());
    };
    Collection filas;
    ConexionBD& bd = *varGlobal().objBDEscritura;
    // "ORDEN <> ?" leaves out the line itself. CAST to REAL on both sides makes "0" equal "0.00".
    if (!bd.booConsultar(
            SentenciaSQL(QStringLiteral("SELECT ORDEN FROM PRORRATA WHERE DEC_NIF = ? AND EJERCICIO = ? AND "
                                        "SECUENCIA = ? AND ORDEN <> ? AND CNAE = ? AND CAST(PORC AS REAL) = "
                                        "CAST(? AS REAL) AND TIPO = ? AND CAST(IMP_TOT AS REAL) = CAST(? AS "
                                        "REAL) AND CAST(IMP_DED AS REAL) = CAST(? AS REAL) AND OBS = ?"),
                         {v("NIF"), Value(v("EJERCICIO").toText()), v("SECUENCIA"), v("PR_ORDEN"),
                          v("PR_CNAE"), numero("PR_POR", 3), v("PR_TIPO"), numero("PR_IM_OP", 2),
                          numero("PR_IM_DED", 2), v("PR_OBS")}),
            filas))
        throw RuntimeError(bd.strUltimoError());
    // Any matching row makes the line a repeat. Several may match, so the row count is not
    // checked.
    return filas.count() > 0;
}
