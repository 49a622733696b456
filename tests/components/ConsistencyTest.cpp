// Guards the definitions of the reference database as they grow: every
// name a definition uses must exist, codes and boxes must stay coherent,
// and every statement the record mappings build must run on a user database.
#include "ComponentFixtures.h"

#include "core/RuntimeError.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// Each test gets its own ReferenceComponents on the shared read-only copy, so a constructor that
// throws fails the test before its body runs.
struct ConsistencyTest : ::testing::Test {
    ReferenceComponents ref;
    Database& refDb() { return *ref.bdLectura->dbBaseDatos(); }
};
} // namespace

TEST_F(ConsistencyTest, EveryObjectAndFieldNamedByADefinitionExists) {
    // Record mappings, screen bindings, anything else: every table with an
    // object and a field column names a defined field.
    int comprobados = 0;
    // Every table of the reference database is scanned. A table that has both an OBJETO and a
    // CAMPO column is taken as binding fields, whatever else it holds.
    for (const auto& t :
         refDb().query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").rows) {
        const QString tabla = t[0].toText();
        // OBJETOS is the table that the fixture hands to the dictionary as its definitions, so it
        // is not checked against itself.
        if (tabla == "OBJETOS") continue;
        const QStringList columnas = refDb().tableColumns(tabla);
        if (!columnas.contains("OBJETO", Qt::CaseInsensitive) ||
            !columnas.contains("CAMPO", Qt::CaseInsensitive))
            continue;
        // Rows whose object or field is empty or null bind nothing and are left out.
        // checkedIdentifier guards the table name that is spliced into the SQL text.
        const auto filas = refDb().query(
            QStringLiteral("SELECT DISTINCT OBJETO, CAMPO FROM %1 WHERE COALESCE(OBJETO, '') <> '' "
                           "AND COALESCE(CAMPO, '') <> ''")
                .arg(Database::checkedIdentifier(tabla)));
        for (const auto& f : filas.rows) {
            ++comprobados;
            EXPECT_TRUE(ref.objetos->booExisteCampo(f[0].toText(), f[1].toText()))
                << tabla.toStdString() << ": " << f[0].toText().toStdString() << "."
                << f[1].toText().toStdString();
        }
    }
    // The fields of every record mapping, as the data dictionary completes them.
    for (const QString& c : ref.sql->lstConexiones()) {
        // lstCamposConexion yields object and field pairs, including the fields that the
        // dictionary adds to those a mapping lists itself.
        for (const auto& [objeto, campo] : ref.sql->lstCamposConexion(c)) {
            ++comprobados;
            EXPECT_TRUE(ref.objetos->booExisteCampo(objeto, campo))
                << c.toStdString() << ": " << objeto.toStdString() << "." << campo.toStdString();
        }
    }
    // The count stops the scan from passing on nothing. If tables or columns were renamed so that
    // few rows match, comprobados stays small and this fails.
    EXPECT_GT(comprobados, 500);
    // Mappings bind defined objects to safe table names.
    for (const auto& f : refDb().query("SELECT CONEXION, OBJETO, TABLA FROM CONEXIONES").rows) {
        // Each CONEXIONES row must name an object the dictionary knows and a table name that
        // passes isSafeIdentifier. The mapping's name is printed on failure.
        EXPECT_TRUE(ref.objetos->booExisteObjeto(f[1].toText())) << f[0].toText().toStdString();
        EXPECT_TRUE(Database::isSafeIdentifier(f[2].toText())) << f[0].toText().toStdString();
    }
}

TEST_F(ConsistencyTest, CodesAreUniqueAndBoxesSitInTheirObjectsRange) {
    QSet<int> codigos;
    const auto objetos = refDb().query("SELECT OBJETO, DESPLAZAMIENTO FROM MAESTRO_OBJETOS").rows;
    // Thirteen rows are expected, so adding an object to MAESTRO_OBJETOS means raising this count.
    ASSERT_EQ(objetos.size(), 13u);
    for (const auto& o : objetos) {
        const QString objeto = o[0].toText();
        const int desplazamiento = o[1].toInt();
        EXPECT_EQ(desplazamiento, ref.objetos->lstObjetos().contains(objeto) ? desplazamiento : -1);
        QMap<int, QString> casillas;
        for (const QString& campo : ref.objetos->lstNombresCampos(objeto)) {
            // Field codes must be positive and unique across all objects, not just within one.
            // codigos keeps every code for the check of the file formats at the end.
            const int codigo = ref.objetos->lngCodigoCampo(objeto, campo);
            EXPECT_GT(codigo, 0) << objeto.toStdString() << "." << campo.toStdString();
            EXPECT_FALSE(codigos.contains(codigo))
                << "code " << codigo << " repeated at " << campo.toStdString();
            codigos.insert(codigo);
            const int casilla = ref.objetos->lngCasillaCampo(objeto, campo);
            // A box of 0 means the field has no box. Any other box lies strictly between the
            // object's offset and offset + 1000: for offset 1000, boxes 1001 to 1999. No two
            // fields of one object may share a box.
            if (casilla == 0) continue;
            EXPECT_GT(casilla, desplazamiento) << objeto.toStdString() << "." << campo.toStdString();
            EXPECT_LT(casilla, desplazamiento + 1000) << objeto.toStdString() << "." << campo.toStdString();
            EXPECT_FALSE(casillas.contains(casilla))
                << objeto.toStdString() << ": box " << casilla << " of " << campo.toStdString() << " and "
                << casillas.value(casilla).toStdString();
            casillas.insert(casilla, campo);
            // The filing writer knows only these kinds.
            const QString tipo = ref.objetos->strTipoCampo(objeto, campo);
            const int d = ref.objetos->intDecimalesCampo(objeto, campo);
            // A REAL field must have 2 or 3 decimals; any other count fails and names the field.
            EXPECT_FALSE(tipo == "REAL" && d != 2 && d != 3) << campo.toStdString();
        }
    }
    // The models' offsets are those the filing writer subtracts.
    const QMap<QString, int> offsets = {{"DECLARACION", 0}, {"DEC_300", 1000}, {"DEC_310", 2000},
                                        {"DEC_331", 3000},  {"DEC_390", 4000}, {"DEC_391", 5000}};
    // Each model's offset is read back by a bound parameter. With DECLARACION at 0, its boxes run
    // from 1 to 999.
    for (auto it = offsets.begin(); it != offsets.end(); ++it)
        EXPECT_EQ(
            refDb()
                .scalar("SELECT DESPLAZAMIENTO FROM MAESTRO_OBJETOS WHERE OBJETO = ?", {Value(it.key())})
                .toInt(),
            it.value());
    // Header records take their values by codes that exist.
    for (const auto& f :
         refDb().query("SELECT DISTINCT CODIGO_CAMPO FROM FORMATOS_FICHERO WHERE CODIGO_CAMPO > 0").rows)
        EXPECT_TRUE(codigos.contains(f[0].toInt())) << "format code " << f[0].toInt();
}

TEST_F(ConsistencyTest, EveryStatementOfEveryMappingPreparesOnAFreshUserDatabase) {
    // A fresh user database, built from data/user, is the schema the statements must fit.
    UserDatabase user;
    GestorObjetos& go = *ref.objetos;
    // One blank instance of every object is enough for each mapping to build its statements.
    auto set = DataSet::create();
    for (const QString& o : go.lstObjetos())
        set->addObject(go.objNuevoObjeto(o));
    const QStringList conexiones = ref.sql->lstConexiones();
    // Exactly fourteen mappings are expected, so this count changes whenever a mapping is added or
    // removed.
    EXPECT_EQ(conexiones.size(), 14);
    for (const QString& c : conexiones) {
        Collection sentencias;
        bool ok = false;
        // All four builders append to the same collection. Only the query's ok flag is checked;
        // the other three return values are ignored, since a mapping may refuse some of them.
        ref.sql->SQLConsultar(c, *set, go, sentencias, ok);
        EXPECT_TRUE(ok) << c.toStdString();
        ref.sql->booSQLInsertar(c, *set, go, sentencias);
        ref.sql->booSQLActualizar(c, *set, go, sentencias);
        ref.sql->booSQLBorrar(c, *set, go, sentencias);
        for (int i = 1; i <= sentencias.count(); ++i) {
            const SentenciaSQL s = SentenciaSQL::desde(sentencias.item(i));
            // Each statement is only prepared and bound on the user database, never run. Any
            // failure to prepare or bind throws and names the mapping and its SQL.
            EXPECT_NO_THROW(Database::Statement(*user.bd->dbBaseDatos(), s.strSQL).bindAll(s.parametros))
                << c.toStdString() << ": " << s.strSQL.toStdString();
        }
    }
}

TEST_F(ConsistencyTest, TheStartUpBatchBuildsTheSameSchemaAsTheShippedUserDatabase) {
    // The template the build ships (its stamps' triggers included), read as it is.
    Database shipped;
    // The shipped template is opened from the build output for reading only, so the comparison
    // cannot change it.
    shipped.open(buildProgramPath(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
    TempDatabase vacia;
    ConexionBDSqlite bd;
    ASSERT_TRUE(bd.booAbrir(vacia.path(), 0, false));
    Collection lote;
    // The start-up batch is applied to an empty database, which is then compared with the shipped
    // template.
    ref.sql->ObtenerSentenciasInicio(lote);
    ASSERT_TRUE(bd.booEjecutarLote(lote)) << bd.strUltimoError().toStdString();
    // Each schema object is described as "type name: columns", so tables and other objects are
    // compared by kind, name and column list. SQLite's internal objects and PROGRAMA are left out.
    auto esquema = [](Database& db) {
        QStringList r;
        for (const auto& f : db.query("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                                      "AND name <> 'PROGRAMA' ORDER BY name")
                                 .rows)
            r << f[0].toText() + " " + f[1].toText() + ": " + db.tableColumns(f[1].toText()).join(",");
        return r;
    };
    // Each object named on its own, so that a failure says which differs.
    const QStringList hecho = esquema(*bd.dbBaseDatos()), enviado = esquema(shipped);
    // Both directions are checked separately, so an object that only one side has is reported with
    // the side that holds it.
    for (const QString& s : hecho)
        EXPECT_TRUE(enviado.contains(s)) << "only the start-up batch builds " << s.toStdString();
    for (const QString& s : enviado)
        EXPECT_TRUE(hecho.contains(s)) << "only the shipped database holds " << s.toStdString();
}

TEST_F(ConsistencyTest, TheReferenceListsLoadWithRealContent) {
    // Each entry holds booCargarLista's arguments in call order plus a minimum count. INI_PER and
    // FIN_PER read the same table as PERIODOS, using days and a month column as their two texts,
    // ordered by that month.
    struct Lista {
        const char* clave;
        const char* tabla;
        const char* codigo;
        const char* t1;
        const char* t2;
        const char* orden;
        bool numerico;
        int minimo;
    } listas[] = {
        {"SIGLAS", "LISTA_SIGLAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false, 20},
        {"PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true, 52},
        {"MESES", "LISTA_MESES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false, 12},
        {"PERIODOS", "LISTA_PERIODOS", "VALOR", "TXTCAS", "TXTEUS", "VALOR", false, 17},
        {"INI_PER", "LISTA_PERIODOS", "VALOR", "DIAS", "MESINI", "MESINI", false, 17},
        {"FIN_PER", "LISTA_PERIODOS", "VALOR", "DIAS", "MESFIN", "MESFIN", false, 17},
        {"PAISES", "LISTA_PAISES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true, 30},
        {"SECCIONES", "LISTA_SECCIONES", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", true, 4},
        {"EPIGRAFES", "LISTA_EPIGRAFES", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", false, 40},
        {"SECCIONES_SIMP", "LISTA_SECCIONES_SIMPLIFICADOS", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", true,
         1},
        {"EPIGRAFES_SIMP", "LISTA_EPIGRAFES_SIMPLIFICADOS", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", false,
         20},
        {"TEXTO_VARIABLE", "LISTA_TEXTO_VARIABLE", "CODIGO", "TXTCAS", "TXTEUS", "CODIGO", false, 3},
        {"TIPO_RES", "LISTA_RES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false, 4},
        {"RES_DEC", "TIPO_RES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false, 5},
        {"ERRORES", "LISTA_ERRORES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false, 40},
        {"CNAE", "LISTA_CNAE", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false, 20},
        {"TIPO_PRORRATA", "LISTA_TIPO_PRORRATA", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false, 2},
        {"TEMP_310", "LISTA_TEMPORADA_310", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true, 3},
        {"TEMP_391", "LISTA_TEMPORADA_391", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true, 3},
    };
    Collection colListas;
    for (const auto& l : listas) {
        int estado = 0;
        ASSERT_TRUE(ref.bdLectura->booCargarLista(l.clave, l.codigo, l.numerico, l.t1, l.t2, l.orden, l.tabla,
                                                  colListas, estado))
            << l.clave;
        // The minimum shows that each table has real rows, not merely that it exists and loads.
        EXPECT_GE(colListas.object<Collection>(l.clave)->count(), l.minimo) << l.clave;
    }
    // Items are read by position, counting from 1, or by "K_" plus the code. DES_CAS and DES_EUS
    // hold the t1 and t2 columns, so for INI_PER DES_EUS holds MESINI.
    auto meses = colListas.object<Collection>("MESES");
    EXPECT_EQ(meses->objectAt<Collection>(12)->text("DES_CAS"), "DICIEMBRE");
    EXPECT_EQ(meses->objectAt<Collection>(1)->text("DES_EUS"), "URTARRILA");
    auto ini = colListas.object<Collection>("INI_PER");
    EXPECT_EQ(ini->object<Collection>("K_3")->text("DES_EUS"), "7");
    EXPECT_EQ(ini->object<Collection>("K_D")->text("DES_EUS"), "12");
    auto fin = colListas.object<Collection>("FIN_PER");
    EXPECT_EQ(fin->object<Collection>("K_F")->text("DES_CAS"), "28");
    EXPECT_TRUE(colListas.object<Collection>("PROVINCIAS")->contains("K_20"));
    EXPECT_EQ(colListas.object<Collection>("PROVINCIAS")->object<Collection>("K_20")->text("DES_CAS"),
              "VENZARO");
    // These codes must appear among the error list's keys, and the ones below among the simplified
    // headings.
    for (const char* codigo : {"K_71", "K_95", "K_96", "K_97", "K_98", "K_112", "K_114"})
        EXPECT_TRUE(colListas.object<Collection>("ERRORES")->contains(codigo)) << codigo;
    for (const char* codigo : {"K_145300", "K_169190", "K_172200", "K_191100", "K_168320"})
        EXPECT_TRUE(colListas.object<Collection>("EPIGRAFES_SIMP")->contains(codigo)) << codigo;
}

// A list that the user database keeps a copy of (periods, result types, ...)
// holds the same rows as the reference database's table of the same name,
// so the two copies cannot drift apart.
TEST_F(ConsistencyTest, ListsCopiedIntoTheUserDatabaseMatchTheReference) {
    UserDatabase usuario;
    Database& db = *usuario.bd->dbBaseDatos();
    // Attaching the reference file under the schema name ref lets one connection compare tables of
    // both files through EXCEPT.
    db.exec("ATTACH DATABASE ? AS ref", {Value(refDb().path())});
    int comparadas = 0;
    // Only tables found in both files are compared.
    for (const auto& t : db.query("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name IN "
                                  "(SELECT name FROM ref.sqlite_master WHERE type = 'table') "
                                  "AND name <> 'PROGRAMA' ORDER BY name") // each file names itself there
                             .rows) {
        const QString tabla = Database::checkedIdentifier(t[0].toText());
        if (db.scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(tabla)).toInt() == 0)
            continue; // filled at start-up (the module tables), not shipped
        ++comparadas;
        // The column list comes from the user table and is used on both sides. Extra reference
        // columns are ignored, but the reference table must have every user column.
        const QString columnas = db.tableColumns(tabla).join(QLatin1Char(','));
        for (const auto& [a, b] : {std::pair{"main", "ref"}, std::pair{"ref", "main"}}) {
            // EXCEPT counts the rows of a that b lacks, and it runs both ways. For example, one
            // reference row absent from the user copy gives sobran 1 for the pair ref, main.
            const int sobran = db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM %2.%3 EXCEPT "
                                                        "SELECT %1 FROM %4.%3)")
                                             .arg(columnas, QLatin1String(a), tabla, QLatin1String(b)))
                                   .toInt();
            EXPECT_EQ(sobran, 0) << tabla.toStdString() << ": rows of " << a << " missing from " << b;
        }
    }
    // At least one table must have been compared, or the test would pass on nothing.
    EXPECT_GT(comparadas, 0);
}

// The one list of the tables that carry a declarant's or a return's key
// matches the user schema both ways, and the record mappings agree with it.
TEST_F(ConsistencyTest, TheTablesCarryingADeclarantsKeyAreAllListedWithTheirColumns) {
    UserDatabase user;
    Database& bd = *user.bd->dbBaseDatos();
    QMap<QString, QString> listadas;
    // Each entry names a table, its NIF column and whether it holds returns. A table that holds
    // returns must also have the four key columns of a return.
    for (const auto& t : ref.sql->lstTablasClave()) {
        listadas.insert(t.strTabla, t.strColumnaNif);
        const QStringList columnas = bd.tableColumns(t.strTabla);
        EXPECT_TRUE(columnas.contains(t.strColumnaNif)) << t.strTabla.toStdString();
        if (t.booDeclaracion) {
            for (const char* c : {"MODELO", "EJERCICIO", "PERIODO", "SECUENCIA"})
                EXPECT_TRUE(columnas.contains(c)) << t.strTabla.toStdString() << "." << c;
        }
    }
    // PERSONAS is not in the list and is skipped in both checks below.
    EXPECT_FALSE(listadas.contains("PERSONAS"));
    // Every table of the schema with a declarant's NIF column is listed.
    for (const auto& f : bd.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").rows) {
        const QString tabla = f[0].toText();
        if (tabla == "PERSONAS") continue;
        // A table with a DEC_NIF or NIF_DEC column must be listed with that very column. An
        // unlisted table gives an empty value and fails.
        for (const char* c : {"DEC_NIF", "NIF_DEC"})
            if (bd.tableColumns(tabla).contains(c)) {
                EXPECT_EQ(listadas.value(tabla), QString(c)) << tabla.toStdString();
            }
    }
    // A mapping that stores by a declarant's NIF writes a listed table, by the listed column.
    for (const auto& f : refDb()
                             .query("SELECT C.TABLA, F.COLUMNA FROM CONEXIONES C JOIN CONEXIONES_CAMPOS F "
                                    "ON F.CONEXION = C.CONEXION WHERE C.SOLO_LECTURA = 0 AND F.CLAVE <> 0 "
                                    "AND F.CAMPO = 'NIF'")
                             .rows) {
        if (f[0].toText() == "PERSONAS") continue;
        EXPECT_EQ(listadas.value(f[0].toText()), f[1].toText()) << f[0].toText().toStdString();
    }
}
