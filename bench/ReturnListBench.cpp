// The returns list of the program against the same query run bare on the
// same user database: the list of a declarant with 500 returns, of one
// declarant in a database of 100,000 returns of 1,000 declarants, and of a
// declarant with 5,000 returns (three years). "Opened"
// is the window created and shown until its grid is filled and painted
// (filter boxes, captions, the grid component's query and model); the
// baseline is the grid's statement (the same view, columns, condition and
// sort order) stepped to its last row through our connection class, which
// registers the same collations. Cold: the user database connection is
// reopened before each run, so SQLite's page cache starts empty (the
// operating system's file cache stays warm); warm: the same connection
// again.
#include "DeclarantesGenerados.h"
#include "ProgramaArrancado.h"
#include "components/ConexionBD.h"
#include "components/GestorGrid.h"
#include "core/Database.h"
#include "declarations/F_DECLARACION_LISTA.h"
#include "forms/VarGlobal.h"
#include "startup/Mdi.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// The grid's statement for one declarant: every column of the row object,
// in order, under the declarant's condition and the list's sort order.
const QString kConsulta = QStringLiteral(
    "SELECT NIF, EJERCICIO, MODELO, PERIODO, PER_CAS, PER_EUS, SECUENCIA, DEVENGADO, DEDUCIBLE, RESULTADO, "
    "COMPENSAR, INGRESAR, DESTINO, DES_CAS, DES_EUS, TIPO_RDO, DEVOLVER, TOT_DEUDA, PORC, CUOTA, "
    "PER_ORDEN_DESDE, PER_ORDEN_HASTA FROM LISTA_DECLARACIONES WHERE NIF = ? "
    "ORDER BY EJERCICIO, PER_ORDEN_DESDE, SECUENCIA");

// Returns of the declarants 1 to n (NIF "00000001X" ...), each with its row
// in DECLARACIONES and in its model's table: quarterly 300s of 2007 and
// annual 390s of 2005 and 2006, sequence numbers counting up.
void insertarDeclaraciones(Database& db, int declarantes, int porDeclarante) {
    Database::Transaction t(db);
    const QString declaraciones = QStringLiteral(
        "WITH RECURSIVE d(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM d WHERE j < ?), "
        "r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < ?) "
        "INSERT INTO %1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
        "SELECT printf('%08dX', j), CASE i % 3 WHEN 0 THEN '390' ELSE '300' END, "
        "CASE i % 3 WHEN 0 THEN CASE i % 2 WHEN 0 THEN '2005' ELSE '2006' END ELSE '2007' END, "
        "CASE i % 3 WHEN 0 THEN '0' ELSE CAST(1 + i % 4 AS TEXT) END, i FROM d, r%2");
    const std::vector<Value> n = {Value(static_cast<std::int32_t>(declarantes)),
                                  Value(static_cast<std::int32_t>(porDeclarante))};
    db.exec(declaraciones.arg(QStringLiteral("DECLARACIONES"), QString()), n);
    db.exec(declaraciones.arg(QStringLiteral("DEC_300"), QStringLiteral(" WHERE i % 3 <> 0")), n);
    db.exec(declaraciones.arg(QStringLiteral("DEC_390"), QStringLiteral(" WHERE i % 3 = 0")), n);
    t.commit();
}

struct Programa : ProgramaArrancado {
    Programa(int declarantes, int porDeclarante)
        : ProgramaArrancado([&](Database& bd) {
              insertarDeclarantes(bd, declarantes);
              insertarDeclaraciones(bd, declarantes, porDeclarante);
          }) {}

    // The program's user database connection opened anew: an empty page cache.
    void reabrir() {
        ConexionBD& bd = *varGlobal().objBDEscritura;
        bd.Cerrar();
        if (!bd.booAbrir(usuario(), 0, false)) throw std::runtime_error("cannot reopen the user database");
    }

    // The returns list of the declarant, shown until its grid is painted; the rows it holds.
    int abrirLista(const QString& nif) {
        auto* lista = new F_DECLARACION_LISTA();
        auto declarante = varGlobal().objGestorObjetos->objNuevoObjeto(QStringLiteral("DECLARANTE"));
        varGlobal().objGestorObjetos->AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"),
                                                   Value(nif), *declarante);
        lista->colDatos->addObject(declarante, QStringLiteral("DECLARANTE"));
        lista->Mostrar();
        lista->grdDeclaraciones->repaint();
        QCoreApplication::processEvents();
        const int filas = lista->grid().lngNumeroFilas();
        delete lista->parentWidget();
        QCoreApplication::processEvents();
        return filas;
    }
};

// The databases: a declarant with 500 returns; 1,000 declarants with 100
// returns each; a declarant with 5,000 returns.
Programa& programa(int caso) {
    static std::unique_ptr<Programa> actual;
    static int cargado = -1;
    if (cargado != caso) {
        actual.reset();
        const int declarantes[] = {1, 1000, 1};
        const int porDeclarante[] = {500, 100, 5000};
        actual = std::make_unique<Programa>(declarantes[caso], porDeclarante[caso]);
        cargado = caso;
    }
    return *actual;
}

const QString kNif = QStringLiteral("00000001X");

// The same statement narrowed to one year, as the year filter box reloads it.
const QString kConsultaAnio = QString(kConsulta).replace(QStringLiteral("WHERE NIF = ?"),
                                                         QStringLiteral("WHERE NIF = ? AND EJERCICIO = ?"));

void BM_AbrirLista(benchmark::State& state) {
    Programa& p = programa(static_cast<int>(state.range(0)));
    const bool frio = state.range(1) != 0;
    int filas = 0;
    for (auto _ : state) {
        if (frio) {
            state.PauseTiming();
            p.reabrir();
            state.ResumeTiming();
        }
        filas = p.abrirLista(kNif);
    }
    state.counters["rows"] = filas;
}

void BM_ConsultaSola(benchmark::State& state) {
    Programa& p = programa(static_cast<int>(state.range(0)));
    const bool frio = state.range(1) != 0;
    auto bd = std::make_unique<Database>();
    bd->open(p.usuario(), Database::OpenMode::ReadOnly);
    int filas = 0;
    for (auto _ : state) {
        if (frio) {
            state.PauseTiming();
            bd = std::make_unique<Database>();
            bd->open(p.usuario(), Database::OpenMode::ReadOnly);
            state.ResumeTiming();
        }
        filas = static_cast<int>(bd->query(kConsulta, {Value(kNif)}).rows.size());
    }
    state.counters["rows"] = filas;
}

// The year filter chosen in the open list: the grid reloaded through the
// grid component alone (no window set-up), against the same statement bare.
void BM_RecargarAnio(benchmark::State& state) {
    Programa& p = programa(static_cast<int>(state.range(0)));
    auto* lista = new F_DECLARACION_LISTA();
    auto declarante = varGlobal().objGestorObjetos->objNuevoObjeto(QStringLiteral("DECLARANTE"));
    varGlobal().objGestorObjetos->AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"),
                                               Value(kNif), *declarante);
    lista->colDatos->addObject(declarante, QStringLiteral("DECLARANTE"));
    lista->Mostrar();
    QCoreApplication::processEvents();
    const int anio = lista->cbo[0]->findText(QStringLiteral("2007"));
    int filas = 0;
    for (auto _ : state) {
        lista->cbo[0]->setCurrentIndex(anio);
        lista->grdDeclaraciones->repaint();
        state.PauseTiming();
        filas = lista->grid().lngNumeroFilas();
        lista->cbo[0]->setCurrentIndex(0);
        state.ResumeTiming();
    }
    state.counters["rows"] = filas;
    delete lista->parentWidget();
    (void)p;
}

void BM_ConsultaAnioSola(benchmark::State& state) {
    Programa& p = programa(static_cast<int>(state.range(0)));
    Database bd;
    bd.open(p.usuario(), Database::OpenMode::ReadOnly);
    int filas = 0;
    for (auto _ : state)
        filas = static_cast<int>(
            bd.query(kConsultaAnio, {Value(kNif), Value(QStringLiteral("2007"))}).rows.size());
    state.counters["rows"] = filas;
}

// Arguments: the database (0: one declarant, 500 returns; 1: 100,000 returns; 2: one declarant, 5,000
// returns), cold (1) or warm (0).
BENCHMARK(BM_AbrirLista)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConsultaSola)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
// Warm only: the database (0 or 1).
BENCHMARK(BM_RecargarAnio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConsultaAnioSola)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
