/*
 * Exercises the record mappings end to end on a fresh user database. Statements are built from
 * data sets of the dictionary's objects, run through the connection, then read back and compared
 * field by field. The SqlTest helpers work in that order: datos builds a set, ejecutar runs the
 * built statements, cargar loads one mapping into a set that holds only the key, and comparar
 * checks the mapped fields. Further tests cover the read-only list view, builds that are refused,
 * the start-up batch on an old database, renaming a NIF, rows stored in one unit, and definitions
 * that are rejected at initialisation.
 */
#include "ComponentFixtures.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// These fields form the keys. datos never fills them with numbers and sets them explicitly
// instead, so every set it builds addresses the same declarant and return.
const QSet<QString> kClaves = {"DECLARANTE.NIF",      "DECLARACION.MODELO",    "DECLARACION.EJERCICIO",
                               "DECLARACION.PERIODO", "DECLARACION.SECUENCIA", "PRORRATA.NIF",
                               "PRORRATA.EJERCICIO",  "PRORRATA.SECUENCIA",    "PRORRATA.PR_ORDEN"};
// Every data set that datos builds holds one object of each of these.
const QStringList kObjetos = {"DECLARANTE", "DECLARACION", "DEC_300",  "DEC_310",  "DEC_331",
                              "DEC_390",    "DEC_391",     "FACTURAS", "CABECERA", "PRORRATA"};

// Each test gets its own reference components and user database. go and sql are references into
// ref, valid for the fixture's life.
struct SqlTest : ::testing::Test {
    ReferenceComponents ref;
    UserDatabase user;
    GestorObjetos& go = *ref.objetos;
    GestorConexionesSQL& sql = *ref.sql;

    // A data set of every object with the return's key; base != 0 fills every other field.
    DataSetPtr datos(int base) {
        auto set = DataSet::create();
        for (const QString& o : kObjetos)
            set->addObject(go.objNuevoObjeto(o));
        // n counts every field of every object, filled or not, so a field always gets the same
        // offset from base. For example, the first field is 1001 with base 1000 and 5001 with base
        // 5000, so the two sets differ in every non-key field.
        int n = base;
        for (const QString& o : kObjetos) {
            for (const QString& campo : go.lstNombresCampos(o)) {
                ++n;
                if (base == 0 || kClaves.contains(o + "." + campo)) continue;
                const QString tipo = go.strTipoCampo(o, campo);
                // The value depends on the type: an integer; a text with a quote, to test
                // escaping; or an amount of n plus 0.125, for example 1001.125.
                Value v = tipo == "ENTERO" ? Value(n)
                          : tipo == "TEXTO" || tipo == "MARCA" || tipo == "EPIGRAFE"
                              ? Value(QStringLiteral("v'%1").arg(n))
                              : Value(Currency::fromUnits(n) + Currency::fromPlainText("0.125"));
                go.AsignarValor(o, campo, v, *set->object(o));
            }
        }
        auto pon = [&](const char* o, const char* c, const Value& v) {
            go.AsignarValor(o, c, v, *set->object(o));
        };
        pon("DECLARANTE", "NIF", Value("12345678Z"));
        pon("DECLARACION", "MODELO", Value("390"));
        pon("DECLARACION", "EJERCICIO", Value(2006));
        pon("DECLARACION", "PERIODO", Value("0"));
        pon("DECLARACION", "SECUENCIA", Value(2));
        pon("PRORRATA", "NIF", Value("12345678Z"));
        pon("PRORRATA", "EJERCICIO", Value(2006));
        pon("PRORRATA", "SECUENCIA", Value(2));
        pon("PRORRATA", "PR_ORDEN", Value(1));
        return set;
    }

    // The statements run in order, without demanding a changed row, and stop at the first failure.
    // An empty collection also counts as a failure, so a builder that added nothing cannot pass.
    bool ejecutar(const Collection& sentencias) {
        for (int i = 1; i <= sentencias.count(); ++i)
            if (!user.bd->booEjecutar(SentenciaSQL::desde(sentencias.item(i)), true, false)) return false;
        return sentencias.count() > 0;
    }

    // Loads one mapping into a data set holding only the key; false when no row.
    bool cargar(const QString& conexion, DataSet& destino) {
        Collection sentencias, filas;
        bool ok = false;
        sql.SQLConsultar(conexion, destino, go, sentencias, ok);
        // Only the first built statement runs, and only the first row it returns is loaded into
        // destino.
        if (!ok || !user.bd->booConsultar(SentenciaSQL::desde(sentencias.item(1)), filas) ||
            filas.count() == 0)
            return false;
        sql.CargarFila(conexion, *filas.objectAt<Collection>(1), destino, go);
        return true;
    }

    // Only the fields the mapping lists are compared, so the other fields of the two sets may
    // differ.
    void comparar(const QString& conexion, const DataSet& esperado, const DataSet& leido) {
        for (const auto& [objeto, campo] : ref.sql->lstCamposConexion(conexion))
            EXPECT_EQ(leido.object(objeto)->field(campo), esperado.object(objeto)->field(campo))
                << conexion.toStdString() << ": " << objeto.toStdString() << "." << campo.toStdString();
    }
};
} // namespace

TEST_F(SqlTest, EveryRecordMappingStoresLoadsUpdatesAndDeletes) {
    struct Caso {
        const char* conexion;
        const char* padre; // inserted (and deleted) through this one; the mapping itself only updates
    } casos[] = {
        {"DEC_DATOS_PERSONA", nullptr}, {"DATOS_BANCARIOS", "DEC_DATOS_PERSONA"},
        {"DEC_COMUN", nullptr},         {"DEC_300", nullptr},
        {"DEC_310", nullptr},           {"DEC_331", nullptr},
        {"DEC_390", nullptr},           {"DEC_390_C", "DEC_390"},
        {"DEC_391", nullptr},           {"DEC_391_C", "DEC_391"},
        {"LIBROS_FACTURAS", nullptr},   {"DATOS_PRORRATA", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conexion);
        // The record is stored from base 1000 and then updated from base 5000. Every mapped
        // non-key field changes, so a field the update leaves out fails the comparison.
        auto primero = datos(1000);
        Collection alta;
        // A child mapping has no insert of its own. The parent inserts the row, and the child's
        // update adds its fields to the same alta collection, which runs as one.
        if (c.padre) {
            ASSERT_TRUE(sql.booSQLInsertar(c.padre, *primero, go, alta));
            ASSERT_TRUE(sql.booSQLActualizar(c.conexion, *primero, go, alta));
        } else {
            ASSERT_TRUE(sql.booSQLInsertar(c.conexion, *primero, go, alta));
        }
        ASSERT_TRUE(ejecutar(alta));
        auto leido = datos(0);
        ASSERT_TRUE(cargar(c.conexion, *leido));
        comparar(c.conexion, *primero, *leido);

        auto segundo = datos(5000);
        Collection cambio;
        ASSERT_TRUE(sql.booSQLActualizar(c.conexion, *segundo, go, cambio));
        // An update of one mapping builds exactly one statement.
        ASSERT_EQ(cambio.count(), 1);
        ASSERT_TRUE(ejecutar(cambio));
        auto releido = datos(0);
        ASSERT_TRUE(cargar(c.conexion, *releido));
        comparar(c.conexion, *segundo, *releido);

        Collection baja;
        // A child's row is deleted through its parent, which removes the whole record.
        const QString borrar = c.padre ? c.padre : c.conexion;
        ASSERT_TRUE(sql.booSQLBorrar(borrar, *segundo, go, baja));
        ASSERT_TRUE(ejecutar(baja));
        auto vacio = datos(0);
        EXPECT_FALSE(cargar(c.conexion, *vacio));
        // The record is gone: updating or deleting it again changes no row and fails.
        EXPECT_FALSE(ejecutar(baja));
        EXPECT_FALSE(ejecutar(cambio));
    }
}

TEST_F(SqlTest, BankDataTakesAHandMadeFiveFieldRecord) {
    auto set = datos(1000);
    Collection alta;
    ASSERT_TRUE(sql.booSQLInsertar("DEC_DATOS_PERSONA", *set, go, alta));
    ASSERT_TRUE(ejecutar(alta));

    // The DECLARANTE object here is built by hand rather than from the dictionary. It holds only
    // the NIF and four bank fields, with a lower-case 'z' where the stored NIF has 'Z'.
    auto registro = std::make_shared<DataObject>("DECLARANTE");
    registro->add(Value("12345678z"), "NIF");
    registro->add(Value("0123456789"), "NUMCTA");
    registro->add(Value("2095"), "CODENT");
    registro->add(Value("01"), "DIGCON");
    registro->add(Value("0001"), "CODSUC");
    auto banco = DataSet::create();
    banco->addObject(registro);
    Collection cambio;
    ASSERT_TRUE(sql.booSQLActualizar("DATOS_BANCARIOS", *banco, go, cambio));
    ASSERT_TRUE(ejecutar(cambio)); // the NIF compares without regard to case

    auto leido = datos(0);
    ASSERT_TRUE(cargar("DEC_DATOS_PERSONA", *leido));
    EXPECT_EQ(leido->object("DECLARANTE")->field("NUMCTA").toText(), "0123456789");
    EXPECT_EQ(leido->object("DECLARANTE")->field("CODSUC").toText(), "0001");
    // Fields outside the bank mapping keep their stored values: NOMBRE still equals the one
    // inserted.
    EXPECT_EQ(leido->object("DECLARANTE")->field("NOMBRE"), set->object("DECLARANTE")->field("NOMBRE"));
}

TEST_F(SqlTest, TheReturnsListViewSummarisesAStoredReturn) {
    // datos(0) still sets the key, with EJERCICIO 2006, which the view shows. Here only the model,
    // the period and a few amounts are set on top of it.
    auto set = datos(0);
    auto pon = [&](const char* o, const char* c, const Value& v) {
        go.AsignarValor(o, c, v, *set->object(o));
    };
    pon("DECLARANTE", "NIF", Value("12345678Z"));
    pon("DECLARACION", "MODELO", Value("300"));
    pon("DECLARACION", "PERIODO", Value("2"));
    pon("DECLARACION", "TOT_CT", Value("1500.5"));
    pon("DEC_300", "RESULTADO", Value("-20"));
    pon("DEC_300", "COMPENSAR", Value("20"));
    Collection alta;
    ASSERT_TRUE(sql.booSQLInsertar("DEC_COMUN", *set, go, alta));
    ASSERT_TRUE(sql.booSQLInsertar("DEC_300", *set, go, alta));
    ASSERT_TRUE(ejecutar(alta));

    // The view is loaded into the same set, and its values come out in the CABECERA object.
    ASSERT_TRUE(cargar("LISTA_DECLARACIONES", *set));
    DataObject& cab = *set->object("CABECERA");
    EXPECT_EQ(cab.field("NIF").toText(), "12345678Z");
    EXPECT_EQ(cab.field("EJERCICIO").toText(), "2006");
    EXPECT_EQ(cab.field("PER_CAS").toText(), "2º TRIMESTRE");
    EXPECT_EQ(cab.field("PER_EUS").toText(), "2. HIRUHILEKOA");
    EXPECT_EQ(cab.field("DEVENGADO"), Value(Currency::fromPlainText("1500.5")));
    // The expected type and description follow from the RESULTADO of -20 and COMPENSAR of 20
    // stored above.
    EXPECT_EQ(cab.field("TIPO_RDO").toText(), "C");
    EXPECT_EQ(cab.field("DES_CAS").toText(), "A COMPENSAR");
    EXPECT_EQ(cab.field("DESTINO").toText(), "-");
    EXPECT_EQ(cab.field("PER_ORDEN_DESDE").toText(), "02");

    // The list is read-only.
    Collection nada;
    // The list view is read-only: its insert and delete builders return false and add nothing.
    EXPECT_FALSE(sql.booSQLInsertar("LISTA_DECLARACIONES", *set, go, nada));
    EXPECT_FALSE(sql.booSQLBorrar("LISTA_DECLARACIONES", *set, go, nada));
    EXPECT_EQ(nada.count(), 0);
    // strDescriptorCampoLista gives the column behind a field of the list, or an empty string for
    // a field the list lacks.
    EXPECT_EQ(sql.strDescriptorCampoLista("LISTA_DECLARACIONES", "CABECERA", "TIPO_RDO"), "TIPO_RDO");
    EXPECT_EQ(sql.strDescriptorCampoLista("LISTA_DECLARACIONES", "CABECERA", "NO_EXISTE"), "");
}

TEST_F(SqlTest, StatementsThatCannotBeBuiltAreRefused) {
    auto set = DataSet::create();
    // Without DECLARANTE the key of DEC_COMUN cannot be formed, and an unknown mapping is refused
    // as well. The query build sets ok to false and adds no statement.
    set->addObject(go.objNuevoObjeto("DECLARACION")); // no "DECLARANTE" for the key
    Collection sentencias;
    EXPECT_FALSE(sql.booSQLInsertar("DEC_COMUN", *set, go, sentencias));
    EXPECT_FALSE(sql.booSQLInsertar("NO_EXISTE", *set, go, sentencias));
    bool ok = true;
    sql.SQLConsultar("DEC_300", *set, go, sentencias, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(sentencias.count(), 0);
}

TEST_F(SqlTest, TheStartUpBatchBringsAnOldUserDatabaseUpToDate) {
    // The old database holds only PERSONAS with one row, which the batch must leave alone.
    TempDatabase vieja({"CREATE TABLE PERSONAS (NIF TEXT COLLATE NOCASE PRIMARY KEY, NOMBRE TEXT);\n"
                        "INSERT INTO PERSONAS VALUES ('12345678Z', 'PEREZ');\n"});
    ConexionBDSqlite bd;
    ASSERT_TRUE(bd.booAbrir(vieja.path(), 0, false));
    Collection lote;
    sql.ObtenerSentenciasInicio(lote);
    ASSERT_GT(lote.count(), 10);
    EXPECT_TRUE(bd.booEjecutarLote(lote));
    EXPECT_TRUE(bd.booEjecutarLote(lote)); // every start runs it again
    // These tables, views and lists must exist after the batch, whether it ran once or twice.
    for (const char* t : {"DECLARACIONES", "DEC_390", "PRORRATA", "LISTA_DECLARACIONES", "LST01", "EPIG_310"})
        EXPECT_TRUE(bd.dbBaseDatos()->tableExists(t)) << t;
    Collection filas;
    ASSERT_TRUE(bd.booConsultar(SentenciaSQL("SELECT NOMBRE FROM PERSONAS"), filas));
    EXPECT_EQ(filas.objectAt<Collection>(1)->item(1).toText(), "PEREZ");
}

TEST_F(SqlTest, ANewNifCarriesTheReturnsAlong) {
    auto set = datos(1000);
    Collection alta;
    for (const char* m : {"DEC_DATOS_PERSONA", "DEC_COMUN", "DEC_390", "LIBROS_FACTURAS"})
        ASSERT_TRUE(sql.booSQLInsertar(m, *set, go, alta));
    ASSERT_TRUE(ejecutar(alta));
    // The NIF changes only in PERSONAS, and a changed row is demanded. The returns, invoices and
    // list view stored under the old NIF must then load under the new one.
    ASSERT_TRUE(user.bd->booEjecutar(
        SentenciaSQL("UPDATE PERSONAS SET NIF = ? WHERE NIF = ?", {Value("X1234567L"), Value("12345678Z")}),
        true, true));
    go.AsignarValor("DECLARANTE", "NIF", Value("X1234567L"), *set->object("DECLARANTE"));
    auto leido = datos(0);
    go.AsignarValor("DECLARANTE", "NIF", Value("X1234567L"), *leido->object("DECLARANTE"));
    EXPECT_TRUE(cargar("DEC_COMUN", *leido));
    EXPECT_TRUE(cargar("DEC_390", *leido));
    EXPECT_TRUE(cargar("LIBROS_FACTURAS", *leido));
    EXPECT_TRUE(cargar("LISTA_DECLARACIONES", *leido));
}

// The pro-rata lines of one return as rows: every row loads, in line order;
// a store replaces the set's rows and nothing of another set; several
// mappings store in one unit, all or nothing.
TEST_F(SqlTest, RowsOfAMappingLoadEveryRowAndStoreWithOtherMappingsInOneUnit) {
    auto set = datos(1000);
    // linea builds a PRORRATA row with only the order, CNAE and percentage set. The NIF, year and
    // sequence come from the set's single PRORRATA object.
    auto linea = [&](int orden, const char* cnae) {
        auto fila = go.objNuevoObjeto("PRORRATA");
        go.AsignarValor("PRORRATA", "PR_ORDEN", Value(orden), *fila);
        go.AsignarValor("PRORRATA", "PR_CNAE", Value(cnae), *fila);
        go.AsignarValor("PRORRATA", "PR_POR", Value("45"), *fila);
        return fila;
    };
    // The key of the set is the single "PRORRATA"; the rows need not carry it.
    set->rows("PRORRATA") = {linea(3, "C3"), linea(1, "C1"), linea(2, "C2")};
    using A = GestorConexionesSQL::Accion;
    // booGuardar runs its steps in order on one connection as one unit. Here Insertar stores the
    // declarant and GuardarFilas stores the set's rows.
    ASSERT_TRUE(sql.booGuardar({{A::Insertar, "DEC_DATOS_PERSONA"}, {A::GuardarFilas, "DATOS_PRORRATA"}},
                               *set, go, *user.bd));
    // A line of another return of the declarant.
    auto otra = datos(1000);
    // Same declarant and year but sequence 3: another return, whose lines must stay separate.
    go.AsignarValor("PRORRATA", "SECUENCIA", Value(3), *otra->object("PRORRATA"));
    otra->rows("PRORRATA") = {linea(1, "OTRA")};
    ASSERT_TRUE(sql.booGuardar({{A::GuardarFilas, "DATOS_PRORRATA"}}, *otra, go, *user.bd));

    // lineas loads the stored rows for the key of clave into a new set holding a copy of its
    // PRORRATA object. Each row is given as NIF:SECUENCIA:PR_ORDEN:PR_CNAE.
    auto lineas = [&](const DataSet& clave) {
        auto leido = DataSet::create();
        leido->addObject(clave.object("PRORRATA")->copy());
        Collection sentencias, filas;
        bool ok = false;
        sql.SQLConsultarFilas("DATOS_PRORRATA", *leido, go, sentencias, ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(user.bd->booConsultar(SentenciaSQL::desde(sentencias.item(1)), filas));
        sql.CargarFilas("DATOS_PRORRATA", filas, *leido, go);
        QStringList r;
        for (const DataObjectPtr& f : leido->rows("prorrata"))
            r << QStringLiteral("%1:%2:%3:%4")
                     .arg(f->field("NIF").toText(), f->field("SECUENCIA").toText(),
                          f->field("PR_ORDEN").toText(), f->field("PR_CNAE").toText());
        return r;
    };
    // The rows were given in the order 3, 1, 2 and come back as 1, 2, 3, ordered by line.
    EXPECT_EQ(lineas(*set), QStringList({"12345678Z:2:1:C1", "12345678Z:2:2:C2", "12345678Z:2:3:C3"}));

    // Replaced: one line left; the other return keeps its own.
    set->rows("PRORRATA") = {linea(1, "NUEVA")};
    ASSERT_TRUE(sql.booGuardar({{A::GuardarFilas, "DATOS_PRORRATA"}}, *set, go, *user.bd));
    EXPECT_EQ(lineas(*set), QStringList({"12345678Z:2:1:NUEVA"}));
    EXPECT_EQ(lineas(*otra), QStringList({"12345678Z:3:1:OTRA"}));

    // A later step that fails (the declarant to update is not stored) undoes the rows too.
    auto copia = set->copy();
    copia->rows("PRORRATA") = {linea(1, "PERDIDA"), linea(2, "PERDIDA")};
    // No row is stored under this NIF, so the later Actualizar changes nothing and booGuardar
    // fails. The rows stored first are undone, and the NUEVA line remains.
    go.AsignarValor("DECLARANTE", "NIF", Value("00000000T"), *copia->object("DECLARANTE"));
    EXPECT_FALSE(sql.booGuardar({{A::GuardarFilas, "DATOS_PRORRATA"}, {A::Actualizar, "DEC_DATOS_PERSONA"}},
                                *copia, go, *user.bd));
    EXPECT_EQ(lineas(*set), QStringList({"12345678Z:2:1:NUEVA"}));
    // The copy is independent of the set it came from.
    EXPECT_EQ(set->rows("PRORRATA").size(), 1u);
    // A step that cannot be built runs nothing.
    EXPECT_THROW(
        sql.booGuardar({{A::BorrarFilas, "DATOS_PRORRATA"}, {A::Insertar, "NO_EXISTE"}}, *set, go, *user.bd),
        RuntimeError);
    EXPECT_EQ(lineas(*set), QStringList({"12345678Z:2:1:NUEVA"}));
    // Deleting the set's rows leaves the other set's.
    ASSERT_TRUE(sql.booGuardar({{A::BorrarFilas, "DATOS_PRORRATA"}}, *set, go, *user.bd));
    EXPECT_EQ(lineas(*set), QStringList());
    EXPECT_EQ(lineas(*otra), QStringList({"12345678Z:3:1:OTRA"}));
}

// A mapping lists its keys and renamed fields; the data dictionary gives
// the rest. A definition that names a field it cannot map is refused.
TEST(SqlDefiniciones, AMappingThatNamesAFieldOutsideItsObjectIsRefused) {
    // Each case changes one definition: where a mapping's field range starts, where it ends, or an
    // end that leaves a renamed field outside the range.
    const char* casos[] = {
        "UPDATE CONEXIONES SET DESDE_CAMPO = 'NO_EXISTE' WHERE CONEXION = 'DATOS_BANCARIOS'",
        "UPDATE CONEXIONES SET HASTA_CAMPO = 'NO_EXISTE' WHERE CONEXION = 'DEC_390'",
        // PR_CNAE renamed, but out of the range that the mapping maps.
        "UPDATE CONEXIONES SET HASTA_CAMPO = 'PR_ORDEN' WHERE CONEXION = 'DATOS_PRORRATA'",
    };
    for (const char* sql : casos) {
        SCOPED_TRACE(sql);
        // Each case works on its own copy of the reference database, with owner read and write set
        // so it can be opened for writing.
        QTemporaryDir dir;
        const QString ruta = dir.filePath("QARNOR06.MDB");
        ASSERT_TRUE(QFile::copy(referenceDatabasePath(), ruta));
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        {
            // The inner block closes the database before the connection opens the same file.
            Database bd;
            bd.open(ruta, Database::OpenMode::ReadWrite);
            bd.exec(QString::fromLatin1(sql));
        }
        ConexionBDSqlite conexion;
        ASSERT_TRUE(conexion.booAbrir(ruta, 0, true));
        GestorConexionesSQLBD sql;
        // Initialising the mappings on the changed definition throws RuntimeError rather than
        // returning false.
        EXPECT_THROW(sql.booInicializar(conexion), RuntimeError);
    }
}
