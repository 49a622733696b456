#include "CabeceraCalculada.h"

#include "UnidadTrabajo.h"
#include "clsDeclaracion.h"
#include "components/GestorConexionesSQL.h"
#include "components/GestorObjetos.h"
#include "components/impl/ConexionBDSqlite.h"
#include "core/Database.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "core/TablasDeclaracion.h"
#include "forms/VarGlobal.h"

namespace {

const QString kCabecera = QStringLiteral("CABECERA");

// The statement that made a schema object, as SQLite keeps it ("CREATE
// TABLE name ..." or "CREATE VIEW name ..."), made again in the connection's
// temporary schema, where its name hides the user database's object of the
// same name. The text is the database's own: the view's definition stays
// where it lives.
void crearTemporal(Database& db, const QString& tipo, const QString& nombre, const QString& sql) {
    const QString prefijo = QStringLiteral("CREATE %1 ").arg(tipo.toUpper());
    if (!sql.startsWith(prefijo))
        throw RuntimeError(QStringLiteral("No se puede copiar '%1' de la base de datos.").arg(nombre));
    db.exec(QStringLiteral("CREATE TEMP %1 ").arg(tipo.toUpper()) + sql.mid(prefijo.size()));
}

} // namespace

void LeerCabeceraCalculada(clsDeclaracion& d, DataSet& colDatos) {
    VarGlobal& g = varGlobal();
    ConexionBDSqlite privada;
    if (!privada.booAbrir(g.objBDEscritura->dbBaseDatos()->path(), 0, true))
        throw RuntimeError(privada.strUltimoError());
    Database& db = *privada.dbBaseDatos();
    // One read of the user database: the reads take its shared lock once,
    // which another workstation's write lock leaves free; the copy's writes
    // go to this connection's temporary schema alone, which goes with it.
    Database::ReadTransaction lectura(db);
    const std::vector<Value> clave = {Value(d.strNif), Value(d.strModelo),
                                      Value(QString::number(d.lngEjercicio)), Value(d.strPeriodo),
                                      Value(d.lngSecuencia)};
    // The return's rows of its tables, under the tables' own names.
    for (const TablasDeclaracion::Tabla* t : TablasDeclaracion::tablasModelo(d.strModelo)) {
        if (t->clave != TablasDeclaracion::Clave::Declaracion) continue;
        const QString tabla = Database::checkedIdentifier(t->nombre);
        crearTemporal(db, QStringLiteral("table"), tabla,
                      db.scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND "
                                               "name = ?"),
                                {Value(tabla)})
                          .toText());
        db.exec(
            QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1 WHERE DEC_NIF = ? AND MODELO = ? AND "
                           "EJERCICIO = ? AND PERIODO = ? AND SECUENCIA = ?")
                .arg(tabla),
            clave);
    }
    // Every view again, so that its tables are the copy's where there is one.
    const QueryResult vistas =
        db.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'view'"));
    for (const auto& v : vistas.rows)
        crearTemporal(db, QStringLiteral("view"), v[0].toText(), v[1].toText());

    // The set stored into the copy as the editor's store would store it.
    const DataSetPtr datos(&colDatos, [](DataSet*) {}); // the caller owns the set
    GuardarDeclaracion(d, datos, false, standardTextsLanguage(), &privada);

    // The summary, read as the stored one is, into a header of its own.
    const GestorObjetos& objetos = *g.objGestorObjetos;
    GestorConexionesSQL& sql = *g.objGestorConexionesSQL;
    auto leidos = DataSet::create();
    for (const QString& o : {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION")})
        leidos->addObject(colDatos.object(o), o);
    leidos->addObject(objetos.objNuevoObjeto(kCabecera), kCabecera);
    const QString conexion = QStringLiteral("LISTA_DECLARACIONES");
    Collection sentencias, filas;
    bool ok = false;
    sql.SQLConsultar(conexion, *leidos, objetos, sentencias, ok);
    int estado = 0;
    if (!ok || sentencias.isEmpty() ||
        !privada.booConsultar(SentenciaSQL::desde(sentencias.item(1)), filas, estado))
        throw RuntimeError(privada.strUltimoError());
    if (filas.isEmpty()) throw RuntimeError(QStringLiteral("No se encontró el registro"));
    sql.CargarFila(conexion, *filas.objectAt<Collection>(1), *leidos, objetos);
    const DataObject& de = *leidos->object(kCabecera);
    DataObject& a = *colDatos.object(kCabecera);
    for (const QString& campo : objetos.lstNombresCampos(kCabecera))
        objetos.AsignarValor(kCabecera, campo, objetos.vntValor(kCabecera, campo, de), a);
}
