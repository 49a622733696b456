#include "CabeceraCalculada.h"

#include "UnidadTrabajo.h"
#include "clsDeclaracion.h"
#include "components/GestorObjetos.h"
#include "components/impl/ConexionBDSqlite.h"
#include "core/Database.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "core/TablasDeclaracion.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

#include <QFile>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kCabecera = QStringLiteral("CABECERA");

// The statement that made a schema object, as SQLite keeps it ("CREATE
// TABLE name ..." or "CREATE VIEW name ..."), made again in the connection's
// temporary schema, where its name hides the user database's object of the
// same name. The text is the database's own: the view's definition stays
// where it lives.
void crearTemporal(Database& db, const QString& tipo, const QString& nombre, const QString& sql) {
    const QString prefijo = QStringLiteral("CREATE %1 ").arg(tipo);
    if (!sql.startsWith(prefijo))
        throw RuntimeError(textFor(standardTextsLanguage(), "No se puede copiar '%1' de la base de datos.",
                                   "Ezin da '%1' datu-basetik kopiatu.")
                               .arg(nombre));
    db.exec(QStringLiteral("CREATE TEMP %1 ").arg(tipo) + sql.mid(prefijo.size()));
}

// The tables that hold a return's rows under its key: the ones the copy holds.
std::vector<QString> tablasDeDeclaracion() {
    std::vector<QString> r;
    for (const TablasDeclaracion::Tabla& t : TablasDeclaracion::tablas())
        if (t.clave == TablasDeclaracion::Clave::Declaracion)
            r.push_back(Database::checkedIdentifier(t.nombre));
    return r;
}

// A connection of its own that only reads the user database, with a
// temporary copy of every table of a return (empty between reads) and of
// every view over them. It is kept while it stands for the user database
// as it is: the same file (a restore puts another in its place) with the
// same schema; its statements, the views' above all, are prepared once.
class CopiaPrivada {
public:
    Database& abrir(const QString& ruta) {
        struct stat st {};
        if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
            throw RuntimeError(textFor(standardTextsLanguage(), "No se encuentra la base de datos '%1'.",
                                       "Ez da '%1' datu-basea aurkitu.")
                                   .arg(ruta));
        if (m_conexion && (m_ruta != ruta || m_dispositivo != st.st_dev || m_nodo != st.st_ino)) cerrar();
        if (m_conexion) {
            Database& db = *m_conexion->dbBaseDatos();
            if (db.scalar(QStringLiteral("PRAGMA main.schema_version")).toText() == m_version) return db;
            cerrar();
        }
        auto conexion = std::make_unique<ConexionBDSqlite>();
        if (!conexion->booAbrir(ruta, 0, true)) throw RuntimeError(conexion->strUltimoError());
        Database& db = *conexion->dbBaseDatos();
        {
            Database::ReadTransaction lectura(db);
            const QString version = db.scalar(QStringLiteral("PRAGMA main.schema_version")).toText();
            const QString sqlTabla =
                QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?");
            for (const QString& tabla : tablasDeDeclaracion())
                crearTemporal(db, QStringLiteral("TABLE"), tabla,
                              db.scalar(sqlTabla, {Value(tabla)}).toText());
            const QueryResult vistas =
                db.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'view'"));
            for (const auto& v : vistas.rows)
                crearTemporal(db, QStringLiteral("VIEW"), v[0].toText(), v[1].toText());
            m_version = version;
        }
        m_conexion = std::move(conexion);
        m_ruta = ruta;
        m_dispositivo = st.st_dev;
        m_nodo = st.st_ino;
        return db;
    }
    ConexionBD& conexion() { return *m_conexion; }
    void cerrar() {
        if (m_conexion) m_conexion->Cerrar();
        m_conexion.reset();
    }

private:
    std::unique_ptr<ConexionBDSqlite> m_conexion;
    QString m_ruta, m_version;
    dev_t m_dispositivo = 0;
    ino_t m_nodo = 0;
};

CopiaPrivada& copiaPrivada() {
    static CopiaPrivada c;
    return c;
}

} // namespace

void CopiarCabecera(const DataSet& origen, DataSet& destino) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const DataObject& de = *origen.object(kCabecera);
    DataObject& a = *destino.object(kCabecera);
    for (const QString& campo : objetos.lstNombresCampos(kCabecera))
        objetos.AsignarValor(kCabecera, campo, objetos.vntValor(kCabecera, campo, de), a);
}

bool booLeerCabeceraEn(ConexionBD& bd, DataSet& colDatos, QString& strError) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    auto leidos = DataSet::create();
    for (const QString& o : {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION")})
        leidos->addObject(colDatos.object(o), o);
    leidos->addObject(objetos.objNuevoObjeto(kCabecera), kCabecera);
    if (!QARNO_MAIN::booLeerFilaConexion(QStringLiteral("LISTA_DECLARACIONES"), *leidos, bd, strError))
        return false;
    if (!colDatos.hasObject(kCabecera)) colDatos.addObject(objetos.objNuevoObjeto(kCabecera), kCabecera);
    CopiarCabecera(*leidos, colDatos);
    return true;
}

void LeerCabeceraEn(ConexionBD& bd, DataSet& colDatos) {
    QString error;
    if (!booLeerCabeceraEn(bd, colDatos, error))
        throw RuntimeError(error.isEmpty() ? textFor(standardTextsLanguage(), "No se encontró el registro.",
                                                     "Ez da erregistroa aurkitu.")
                                           : error);
}

void LeerCabeceraCalculada(clsDeclaracion& d, DataSet& colDatos) {
    VarGlobal& g = varGlobal();
    CopiaPrivada& copia = copiaPrivada();
    Database& db = copia.abrir(g.objBDEscritura->dbBaseDatos()->path());
    ConexionBD& privada = copia.conexion();
    // One read of the user database: the reads take its shared lock once,
    // which another workstation's write lock leaves free; the copy's writes
    // go to this connection's temporary schema alone.
    Database::ReadTransaction lectura(db);
    const std::vector<Value> clave = {Value(d.strNif), Value(d.strModelo),
                                      Value(QString::number(d.lngEjercicio)), Value(d.strPeriodo),
                                      Value(d.lngSecuencia)};
    // The return's rows alone, under the tables' own names.
    for (const QString& tabla : tablasDeDeclaracion()) {
        db.exec(QStringLiteral("DELETE FROM temp.%1").arg(tabla));
        db.exec(
            QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1 WHERE DEC_NIF = ? AND MODELO = ? AND "
                           "EJERCICIO = ? AND PERIODO = ? AND SECUENCIA = ?")
                .arg(tabla),
            clave);
    }

    // The set stored into the copy as the editor's store would store it.
    const DataSetPtr datos(&colDatos, [](DataSet*) {}); // the caller owns the set
    GuardarDeclaracion(d, datos, false, standardTextsLanguage(), &privada);

    // The summary, read as the stored one is.
    LeerCabeceraEn(privada, colDatos);
}
