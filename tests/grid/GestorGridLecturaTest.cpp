// The returns list's grid over a result larger than its first read: the
// first rows are shown at once, the rest comes between the window's events,
// and every answer given meanwhile is that of the whole result.
#include "ComponentFixtures.h"
#include "components/impl/grid/GestorGridImpl.h"
#include "components/impl/grid/ListReader.h"
#include "core/RuntimeError.h"
#include "support/FakePrompts.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QStringList kOrden = {"EJERCICIO", "PER_ORDEN_DESDE", "SECUENCIA"};
constexpr int kDeclaraciones = 3000;

// Statements of the connection stepped and not yet finished: a read still pending.
int lecturasPendientes(Database& db) {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
        n += sqlite3_stmt_busy(s) ? 1 : 0;
    return n;
}

// A declarant with 3,000 returns (2005 to 2007, four quarters, sequences 1
// to 250), stored in another order than the list's, and another declarant's
// return; the grid set up as the returns list sets it up.
struct GridLectura : ::testing::Test {
    ReferenceComponents ref;
    UserDatabase user;
    QWidget ventana;
    QTableView* grid = new QTableView(&ventana);
    QPushButton* modificar = new QPushButton(&ventana);
    std::unique_ptr<GestorGridImpl> gg = std::make_unique<GestorGridImpl>();
    ListSnapshotPtr entero; // the whole result, read at once

    GridLectura() {
        modificar->setObjectName("Cmd_1");
        Database& db = *user.bd->dbBaseDatos();
        db.exec("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < ? - 1) "
                "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                "SELECT '11111111H', '300', CAST(2007 - i % 3 AS TEXT), CAST(1 + (i / 3) % 4 AS TEXT), "
                "1 + i / 12 FROM r",
                {Value(kDeclaraciones)});
        db.exec("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                "VALUES ('22222222J', '300', '2006', '1', 1)");
        gg->AgregarBotonSeleccion("Cmd", 1);
        gg->AgregarFiltro("NIF", "=", Value("11111111H"), "");
        gg->Inicializar(nullptr, ref.sql, user.bd, ref.objetos, &ventana, "LISTA_DECLARACIONES", "CABECERA",
                        "C", grid);
        std::vector<Value> parametros;
        const QString sql = gg->strConsulta(kOrden, parametros);
        entero = ListSnapshot::open(db, sql, parametros);
    }

    Database& db() { return *user.bd->dbBaseDatos(); }
    int filasMostradas() const { return grid->model()->rowCount(); }

    // The key of the whole result's row (1-based), as the returns list gives it.
    std::vector<Value> clave(int fila) const {
        std::vector<Value> r;
        for (const char* campo : {"NIF", "EJERCICIO", "MODELO", "PERIODO", "SECUENCIA"})
            r.push_back(entero->value(fila - 1, entero->fieldIndex(campo)));
        return r;
    }
    QString texto(int fila, const char* campo) const {
        return entero->text(fila - 1, entero->fieldIndex(campo));
    }

    void cargar(const std::vector<Value>& claves = {}) {
        gg->LimpiarClavesSeleccion();
        for (const Value& v : claves)
            gg->AgregarClaveSeleccion(v);
        int estado = -5;
        gg->CargarFilas(kOrden, estado);
        EXPECT_EQ(estado, 0);
    }

    void leerEntreEventos() {
        for (int i = 0; i < 1000 && lecturasPendientes(db()) > 0; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(GridLectura, ShowsItsFirstRowsAtOnceAndReadsTheRestBetweenEvents) {
    ASSERT_EQ(entero->recordCount(), kDeclaraciones);
    cargar();
    EXPECT_GE(filasMostradas(), ListReader::kFirstRecords);
    EXPECT_LT(filasMostradas(), kDeclaraciones);
    EXPECT_EQ(lecturasPendientes(db()), 1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), texto(1, "EJERCICIO"));
    leerEntreEventos();
    EXPECT_EQ(lecturasPendientes(db()), 0);
    EXPECT_EQ(filasMostradas(), kDeclaraciones);
    EXPECT_EQ(gg->lngNumeroFilas(), kDeclaraciones);
    EXPECT_EQ(grid->model()->index(kDeclaraciones - 1, 6).data().toString(),
              texto(kDeclaraciones, "SECUENCIA"));
    EXPECT_EQ(gg->lngFilaSeleccionada(), 0);
}

// Each operation right after the load, with the rest still unread, answers
// as the whole result does and shows the rows it read.
TEST_F(GridLectura, EveryAnswerDuringTheReadIsThatOfTheWholeResult) {
    struct Caso {
        const char* que;
        int claveDeLaFila; // 0: loaded without a key
        std::function<void(GridLectura&)> comprobar;
    };
    const int tardia = kDeclaraciones - 7;
    const Caso casos[] = {
        {"the row count", 0,
         [](GridLectura& t) {
             EXPECT_EQ(t.gg->lngNumeroFilas(), kDeclaraciones);
             EXPECT_EQ(t.filasMostradas(), kDeclaraciones);
         }},
        {"the key of a late row", tardia,
         [&](GridLectura& t) {
             EXPECT_EQ(t.gg->lngFilaSeleccionada(), tardia);
             EXPECT_EQ(t.grid->currentIndex().row(), tardia - 1);
             EXPECT_TRUE(t.modificar->isEnabled());
             EXPECT_EQ(t.gg->colFilas(tardia)->text("SECUENCIA"), t.texto(tardia, "SECUENCIA"));
         }},
        {"the key of a row among the first, the rest still to read", 5,
         [](GridLectura& t) {
             EXPECT_EQ(t.gg->lngFilaSeleccionada(), 5);
             EXPECT_EQ(t.grid->currentIndex().row(), 4);
             EXPECT_EQ(lecturasPendientes(t.db()), 1);
         }},
        {"a late row's values", 0,
         [&](GridLectura& t) {
             const DataObjectPtr fila = t.gg->colFilas(tardia);
             for (const char* campo : {"EJERCICIO", "PERIODO", "SECUENCIA", "PER_ORDEN_DESDE"})
                 EXPECT_EQ(fila->text(campo), t.texto(tardia, campo)) << campo;
             EXPECT_GE(t.filasMostradas(), tardia);
             EXPECT_THROW(t.gg->colFilas(kDeclaraciones + 1), RuntimeError);
         }},
        {"a selection beyond the rows shown", 0,
         [&](GridLectura& t) {
             t.gg->CambiarSeleccion(t.grid, tardia);
             EXPECT_EQ(t.gg->lngFilaSeleccionada(), tardia);
             EXPECT_EQ(t.grid->currentIndex().row(), tardia - 1);
         }},
        {"the Down key on the last row read", 0,
         [](GridLectura& t) {
             const int leidas = t.filasMostradas();
             t.grid->setCurrentIndex(t.grid->model()->index(leidas - 1, 0));
             QTest::keyClick(t.grid, Qt::Key_Down);
             EXPECT_EQ(t.grid->currentIndex().row(), leidas);
             EXPECT_EQ(t.gg->lngFilaSeleccionada(), leidas + 1);
         }},
        {"the End key", 0,
         [](GridLectura& t) {
             t.grid->setCurrentIndex(t.grid->model()->index(0, 0));
             QTest::keyClick(t.grid, Qt::Key_End, Qt::ControlModifier);
             EXPECT_EQ(t.filasMostradas(), kDeclaraciones);
             EXPECT_EQ(t.grid->currentIndex().row(), kDeclaraciones - 1);
             EXPECT_EQ(t.gg->lngFilaSeleccionada(), kDeclaraciones);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cargar(c.claveDeLaFila > 0 ? clave(c.claveDeLaFila) : std::vector<Value>{});
        c.comprobar(*this);
        leerEntreEventos();
        EXPECT_EQ(gg->lngNumeroFilas(), kDeclaraciones);
    }
}

TEST_F(GridLectura, AReloadOrAClosedWindowLetsGoOfThePendingRead) {
    cargar();
    ASSERT_EQ(lecturasPendientes(db()), 1);
    // A narrower reload drops the read under way: only its own is pending.
    gg->AgregarFiltro("EJERCICIO", "=", Value("2006"), "");
    cargar(clave(1200));
    EXPECT_EQ(lecturasPendientes(db()), 1);
    EXPECT_EQ(gg->lngNumeroFilas(), kDeclaraciones / 3);
    EXPECT_EQ(gg->colFilas(gg->lngFilaSeleccionada())->text("SECUENCIA"), texto(1200, "SECUENCIA"));
    gg->QuitarFiltro("EJERCICIO");

    // The grid closed with the component still alive.
    cargar();
    delete grid;
    EXPECT_EQ(lecturasPendientes(db()), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(gg->lngNumeroFilas(), 0);
    EXPECT_EQ(gg->lngFilaSeleccionada(), 0);

    // The component gone first, as when the returns list closes.
    grid = new QTableView(&ventana);
    gg = std::make_unique<GestorGridImpl>();
    gg->Inicializar(nullptr, ref.sql, user.bd, ref.objetos, &ventana, "LISTA_DECLARACIONES", "CABECERA", "C",
                    grid);
    cargar();
    ASSERT_EQ(lecturasPendientes(db()), 1);
    gg.reset();
    EXPECT_EQ(lecturasPendientes(db()), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(filasMostradas(), 0);
}

// A read that fails part-way shows no rows and one message in the language
// of the list; a load that needs the rest for its key fails as a whole.
TEST_F(GridLectura, AFailurePartWayEmptiesTheGridAndIsReportedOnce) {
    struct Caso {
        const char* que;
        QString idioma;
        QString titulo;
        bool porElRecuento; // found by the count instead of between events
    };
    for (const Caso& c :
         {Caso{"between events", "C", "Error", false}, Caso{"by the count", "E", "Akatsa", true}}) {
        SCOPED_TRACE(c.que);
        UserDatabase otra;
        QTableView* vista = new QTableView(&ventana);
        GestorGridImpl g;
        g.AgregarBotonSeleccion("Cmd", 1);
        g.Inicializar(nullptr, ref.sql, otra.bd, ref.objetos, &ventana, "LISTA_DECLARACIONES", "CABECERA",
                      c.idioma, vista);
        otra.bd->dbBaseDatos()->exec(
            "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < "
            "2000) INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
            "SECUENCIA) SELECT '11111111H', '300', '2007', '1', i FROM r");
        int estado = -1;
        g.CargarFilas(kOrden, estado);
        g.CambiarSeleccion(vista, 3);
        ASSERT_TRUE(modificar->isEnabled());
        FakePrompts prompts;
        prompts.expectMessage(QString());
        otra.bd->dbBaseDatos()->close();
        if (c.porElRecuento) {
            EXPECT_EQ(g.lngNumeroFilas(), 0);
        } else {
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
        }
        EXPECT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().title, c.titulo);
        EXPECT_EQ(g.lngNumeroFilas(), 0);
        EXPECT_EQ(g.lngFilaSeleccionada(), 0);
        EXPECT_EQ(vista->model()->rowCount(), 0);
        EXPECT_FALSE(modificar->isEnabled());
        EXPECT_THROW(g.colFilas(1), RuntimeError);
        EXPECT_EQ(prompts.messageCount(), 1);
        delete vista;
    }

    // The key's row beyond the first read: the load itself fails, as when its
    // first rows fail, and leaves the report to its caller. SQLite is
    // interrupted half-way between the first read and the end.
    struct Interrupcion {
        int pasos = 0;
        int limite = INT32_MAX;
    } interrupcion;
    sqlite3_progress_handler(
        db().handle(), 50,
        [](void* p) {
            auto* i = static_cast<Interrupcion*>(p);
            return ++i->pasos > i->limite ? 1 : 0;
        },
        &interrupcion);
    cargar();
    const int primeros = interrupcion.pasos;
    ASSERT_EQ(gg->lngNumeroFilas(), kDeclaraciones);
    interrupcion.limite = (primeros + interrupcion.pasos) / 2;
    interrupcion.pasos = 0;
    gg->LimpiarClavesSeleccion();
    for (const Value& v : clave(kDeclaraciones))
        gg->AgregarClaveSeleccion(v);
    int estado = 0;
    EXPECT_THROW(gg->CargarFilas(kOrden, estado), RuntimeError);
    EXPECT_NE(estado, 0);
    EXPECT_EQ(filasMostradas(), 0);
    EXPECT_EQ(gg->lngNumeroFilas(), 0);
    EXPECT_EQ(gg->lngFilaSeleccionada(), 0);
    EXPECT_EQ(lecturasPendientes(db()), 0);
    sqlite3_progress_handler(db().handle(), 0, nullptr, nullptr);
}

} // namespace
