/*
 * Tests the returns list's grid manager over a fresh user database, plus a grid whose rows the
 * window supplies. The fixture stores six returns and binds the manager in a fixed order: column
 * marks, selection buttons, a NIF filter and column formats are set first, then Inicializar ties
 * the manager to the list, row object, language and grid. Each load then clears the selection key,
 * adds any key values and calls CargarFilas with the list order, expecting status 0. The tests
 * check the row order, key selection across reloads, filters kept out of the SQL text, column
 * settings and titles, selection and buttons, a grid outliving its manager, and set-up failures.
 */
#include "components/GestorGrid.h"
#include "ComponentFixtures.h"
#include "components/impl/grid/GestorGridImpl.h"
#include "core/RuntimeError.h"

#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Every load orders by year, then the period's order key, then sequence; the strings filas()
// returns follow this order, so "2006-0-1" comes before "2006-4-1".
const QStringList kOrden = {"EJERCICIO", "PER_ORDEN_DESDE", "SECUENCIA"};

// The returns list's grid over a fresh user database: two declarants, a few
// returns each, stored out of the list's order.
struct GridTest : ::testing::Test {
    ReferenceComponents ref;
    UserDatabase user;
    QWidget ventana;
    QTableView* grid = new QTableView(&ventana);
    QPushButton* modificar = new QPushButton(&ventana);
    QPushButton* borrar = new QPushButton(&ventana);
    QPushButton* copiar = new QPushButton(&ventana);
    // Declared after the window, so it is destroyed before the window and the grid and buttons the
    // window owns.
    std::unique_ptr<GestorGrid> gg = nuevoGestorGrid();

    GridTest() {
        // Object names are prefix_index, matching AgregarBotonSeleccion("Cmd", 1), ("Cmd", 2) and
        // ("cmd", 5) below, including the lowercase prefix.
        modificar->setObjectName("Cmd_1");
        borrar->setObjectName("Cmd_2");
        copiar->setObjectName("cmd_5");
        // Five rows for 11111111H, one of them model 390, and one for 22222222J, which the NIF
        // filter excludes; they are stored out of list order, so any order the tests see comes
        // from the load.
        for (const auto& [nif, modelo, ejercicio, periodo, secuencia] :
             std::vector<std::tuple<QString, QString, QString, QString, int>>{
                 {"11111111H", "300", "2007", "2", 1},
                 {"11111111H", "300", "2006", "4", 1},
                 {"11111111H", "300", "2007", "1", 2},
                 {"11111111H", "300", "2007", "1", 1},
                 {"11111111H", "390", "2006", "0", 1},
                 {"22222222J", "300", "2007", "1", 1}})
            insertar(nif, modelo, ejercicio, periodo, secuencia);
    }

    void insertar(const QString& nif, const QString& modelo, const QString& ejercicio, const QString& periodo,
                  int secuencia) {
        user.bd->dbBaseDatos()->exec(
            "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES (?, ?, ?, ?, "
            "?)",
            {Value(nif), Value(modelo), Value(ejercicio), Value(periodo), Value(secuencia)});
    }

    // The returns list's own set-up.
    void inicializar(const QString& idioma = "C") {
        // These five columns are the ones the column-settings test expects in bold.
        for (int c : {3, 7, 9, 15, 18})
            gg->MarcarColumna(c);
        gg->AgregarBotonSeleccion("Cmd", 1);
        gg->AgregarBotonSeleccion("Cmd", 2);
        gg->AgregarBotonSeleccion("cmd", 5);
        gg->AgregarFiltro("NIF", "=", Value("11111111H"), "");
        // Width 1800 twips for column 5, 0 (hidden) above column 16, 720 otherwise; the third
        // argument is 4 for column 2, 7 from column 8 on and 1 elsewhere, which the grid shows as
        // centred for column 2 and right-aligned for column 10.
        for (int c = 1; c <= 22; ++c)
            gg->FormatearColumna(c, c == 5 ? 1800 : c > 16 ? 0 : 720, c == 2 ? 4 : c >= 8 ? 7 : 1);
        gg->Inicializar(nullptr, ref.sql, user.bd, ref.objetos, &ventana, "LISTA_DECLARACIONES", "CABECERA",
                        idioma, grid);
    }

    void cargar(const std::vector<Value>& clave = {}) {
        gg->LimpiarClavesSeleccion();
        for (const Value& v : clave)
            gg->AgregarClaveSeleccion(v);
        // Seeded with a non-zero value, so the check shows CargarFilas itself wrote 0.
        int estado = -5;
        gg->CargarFilas(kOrden, estado);
        EXPECT_EQ(estado, 0);
    }

    // "EJERCICIO-PERIODO-SECUENCIA" of every loaded row, in order.
    QStringList filas() const {
        QStringList r;
        // Rows are numbered from 1 to lngNumeroFilas.
        for (int i = 1; i <= gg->lngNumeroFilas(); ++i) {
            DataObjectPtr f = gg->colFilas(i);
            r << f->text("EJERCICIO") + "-" + f->text("PERIODO") + "-" + f->text("SECUENCIA");
        }
        return r;
    }

    // True only when all three are on; ningunBoton is true only when all three are off, so a mixed
    // state fails both.
    bool botones() const { return modificar->isEnabled() && borrar->isEnabled() && copiar->isEnabled(); }
    bool ningunBoton() const {
        return !modificar->isEnabled() && !borrar->isEnabled() && !copiar->isEnabled();
    }
};

TEST_F(GridTest, LoadsTheDeclarantsRowsInTheListOrderWithEveryFieldOfTheRowObject) {
    inicializar();
    cargar();
    EXPECT_EQ(gg->lngNumeroFilas(), 5);
    // Four of the five rows fall outside the 22222222J filter's scope only by NIF; the other
    // declarant's row never appears.
    EXPECT_EQ(filas(), QStringList({"2006-0-1", "2006-4-1", "2007-1-1", "2007-1-2", "2007-2-1"}));
    // Row 3 in list order is 2007-1-1.
    DataObjectPtr fila = gg->colFilas(3);
    EXPECT_EQ(fila->text("NIF"), "11111111H");
    EXPECT_EQ(fila->text("MODELO"), "300");
    EXPECT_EQ(fila->text("PER_ORDEN_DESDE"), "01");
    // The row object carries 22 fields, one per grid column.
    EXPECT_EQ(fila->count(), 22);
    EXPECT_EQ(grid->model()->rowCount(), 5);
    // Model row 2 is list row 3; model column 2 holds "300".
    EXPECT_EQ(grid->model()->index(2, 2).data().toString(), "300");
    // No key given: nothing is selected and the row buttons stay off.
    EXPECT_EQ(gg->lngFilaSeleccionada(), 0);
    EXPECT_TRUE(ningunBoton());
    // Valid numbers run from 1 to 5, so 0 and 6 are both refused.
    EXPECT_THROW(gg->colFilas(0), RuntimeError);
    EXPECT_THROW(gg->colFilas(6), RuntimeError);
}

TEST_F(GridTest, SelectsTheRowOfTheKeyAndKeepsItAcrossAReload) {
    inicializar();
    // Key values in the list's key order: NIF, year, model, period, sequence; this one is
    // 2007-1-2.
    const std::vector<Value> clave = {Value("11111111H"), Value("2007"), Value("300"), Value("1"), Value(2)};
    cargar(clave);
    // 2007-1-2 is fourth in list order; the grid's current row is the same row counted from 0.
    EXPECT_EQ(gg->lngFilaSeleccionada(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_TRUE(botones());
    // A return stored before it in the list's order moves it down one row.
    insertar("11111111H", "300", "2005", "3", 1);
    cargar(clave);
    EXPECT_EQ(gg->lngNumeroFilas(), 6);
    EXPECT_EQ(gg->lngFilaSeleccionada(), 5);
    EXPECT_EQ(gg->colFilas(5)->text("SECUENCIA"), "2");
    // A key that no row has, and a reload without a key, select nothing.
    for (const std::vector<Value>& otra :
         {std::vector<Value>{Value("11111111H"), Value("2007"), Value("300"), Value("1"), Value(9)},
          std::vector<Value>{}}) {
        cargar(otra);
        EXPECT_EQ(gg->lngFilaSeleccionada(), 0);
        EXPECT_FALSE(grid->selectionModel()->hasSelection());
        EXPECT_TRUE(ningunBoton());
    }
    // More key values than the list has key fields is a fault of the caller.
    gg->LimpiarClavesSeleccion();
    // Six values against the five key fields.
    for (int i = 0; i < 6; ++i)
        gg->AgregarClaveSeleccion(Value("x"));
    // The rejected load is still given a status variable to write to.
    int estado = 0;
    EXPECT_THROW(gg->CargarFilas(kOrden, estado), RuntimeError);
}

TEST_F(GridTest, ConditionsFilterTheRowsOnePerFieldWithTheirValuesBound) {
    inicializar();
    struct Caso {
        const char* nombre;
        std::function<void(GestorGrid&)> filtrar;
        QStringList esperadas;
    };
    const std::vector<Caso> casos = {
        {"year",
         [](GestorGrid& g) { g.AgregarFiltro("EJERCICIO", "=", Value("2006"), "EJERCICIO"); },
         {"2006-0-1", "2006-4-1"}},
        {"period from and to",
         [](GestorGrid& g) {
             // A period range through the period's from and to order keys; 01 to 02 keeps only the
             // 2007 returns of periods 1 and 2.
             g.AgregarFiltro("PER_ORDEN_DESDE", ">=", Value("01"), "");
             g.AgregarFiltro("PER_ORDEN_HASTA", "<=", Value("02"), "");
         },
         {"2007-1-1", "2007-1-2", "2007-2-1"}},
        {"a second condition replaces the first",
         [](GestorGrid& g) {
             // A second condition on the same field replaces the first: only model 390 remains.
             g.AgregarFiltro("MODELO", "=", Value("300"), "");
             g.AgregarFiltro("MODELO", "=", Value("390"), "");
         },
         {"2006-0-1"}},
        {"a number compares as a number",
         [](GestorGrid& g) { g.AgregarFiltro("SECUENCIA", ">=", Value(2), ""); },
         {"2007-1-2"}},
        {"a value is never SQL",
         [](GestorGrid& g) { g.AgregarFiltro("MODELO", "=", Value("300' OR '1'='1"), ""); },
         {}},
        {"removed condition",
         [](GestorGrid& g) {
             g.AgregarFiltro("MODELO", "=", Value("390"), "");
             // Field names are matched regardless of case: "modelo" removes the "MODELO"
             // condition.
             g.QuitarFiltro("modelo");
         },
         {"2006-0-1", "2006-4-1", "2007-1-1", "2007-1-2", "2007-2-1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts with only the set-up's NIF condition.
        for (const char* campo : {"EJERCICIO", "PER_ORDEN_DESDE", "PER_ORDEN_HASTA", "MODELO", "SECUENCIA"})
            gg->QuitarFiltro(campo);
        c.filtrar(*gg);
        cargar();
        EXPECT_EQ(filas(), c.esperadas);
    }
    // Only the three operators, the row object's fields and the list's columns reach the SQL.
    EXPECT_THROW(gg->AgregarFiltro("MODELO", "<>", Value("300"), ""), RuntimeError);
    EXPECT_THROW(gg->AgregarFiltro("MODELO", "= 1 OR 1 =", Value("300"), ""), RuntimeError);
    int estado = 0;
    // An unknown field is accepted when added and refused at the load, which sets a non-zero
    // status and leaves no rows.
    gg->AgregarFiltro("NO_EXISTE", "=", Value("1"), "");
    EXPECT_THROW(gg->CargarFilas(kOrden, estado), RuntimeError);
    EXPECT_NE(estado, 0);
    EXPECT_EQ(gg->lngNumeroFilas(), 0);
    gg->QuitarFiltro("NO_EXISTE");
    // The fourth argument is checked against the list's columns at load time.
    gg->AgregarFiltro("MODELO", "=", Value("300"), "1=1 OR MODELO");
    EXPECT_THROW(gg->CargarFilas(kOrden, estado), RuntimeError);
    gg->QuitarFiltro("MODELO");
    // Order entries are checked the same way.
    EXPECT_THROW(gg->CargarFilas({"MODELO; DROP TABLE DECLARACIONES"}, estado), RuntimeError);
}

TEST_F(GridTest, AppliesTheColumnSettingsAndTheTitlesOfTheLanguage) {
    inicializar();
    cargar();
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->columnCount(), 22);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Ejercicio");
    // Widths go from twips to pixels through the grid's DPI: 1800 twips at 96 DPI gives 120
    // pixels.
    EXPECT_EQ(grid->columnWidth(4), 1800 * grid->logicalDpiX() / 1440);
    EXPECT_FALSE(grid->isColumnHidden(15));
    // Model column 15 is column 16, width 720 and shown; model column 16 is column 17, width 0 and
    // hidden.
    EXPECT_TRUE(grid->isColumnHidden(16));
    EXPECT_TRUE(grid->isColumnHidden(21));
    EXPECT_EQ(m->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(m->index(0, 9).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c <= 22; ++c)
        EXPECT_EQ(m->index(0, c - 1).data(Qt::FontRole).value<QFont>().bold(),
                  c == 3 || c == 7 || c == 9 || c == 15 || c == 18)
            << c;
    // The language of the next load gives the titles.
    gg->strIdioma("E");
    EXPECT_EQ(gg->strIdioma(), "E");
    cargar();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Ekitaldia");
    // Settings the grid cannot take.
    EXPECT_THROW(gg->FormatearColumna(0, 100, 1), RuntimeError);
    EXPECT_THROW(gg->FormatearColumna(1, -1, 1), RuntimeError);
    EXPECT_THROW(gg->MarcarColumna(0), RuntimeError);
}

TEST_F(GridTest, FollowsTheGridsSelectionAndEnablesTheRowButtons) {
    inicializar();
    cargar();
    struct Caso {
        int fila;
        int seleccionada;
    };
    // Rows 1 to 5 select themselves; 0, 6 and -1 fall outside and clear the selection.
    for (const Caso& c : std::vector<Caso>{{2, 2}, {5, 5}, {0, 0}, {6, 0}, {-1, 0}, {1, 1}}) {
        SCOPED_TRACE(c.fila);
        gg->CambiarSeleccion(grid, c.fila);
        EXPECT_EQ(gg->lngFilaSeleccionada(), c.seleccionada);
        EXPECT_EQ(botones(), c.seleccionada > 0);
        // Maps the grid's 0-based current row to the manager's 1-based number, and no current cell
        // to 0.
        EXPECT_EQ(grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : 0, c.seleccionada);
    }
    // A click on the grid selects too.
    grid->setCurrentIndex(grid->model()->index(3, 0));
    EXPECT_EQ(gg->lngFilaSeleccionada(), 4);
    EXPECT_TRUE(botones());
    // A current cell without a highlighted row (the grid getting the focus
    // after a load that selected nothing) is no selection.
    cargar();
    // NoUpdate moves the current cell without highlighting a row.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(gg->lngFilaSeleccionada(), 0);
    EXPECT_TRUE(ningunBoton());
    // lngFilaMarcada reads the grid's highlighted row, 1-based, with 0 for none.
    EXPECT_EQ(lngFilaMarcada(grid), 0);
    grid->selectRow(2);
    EXPECT_EQ(gg->lngFilaSeleccionada(), 3);
    EXPECT_EQ(lngFilaMarcada(grid), 3);
    EXPECT_TRUE(botones());
    QTableView otra;
    // Only the grid given to Inicializar is accepted.
    EXPECT_THROW(gg->CambiarSeleccion(&otra, 1), RuntimeError);
}

TEST_F(GridTest, AGridThatOutlivesTheComponentShowsNothingMore) {
    inicializar();
    cargar({Value("11111111H"), Value("2007"), Value("300"), Value("1"), Value(2)});
    // With the manager gone, the surviving grid shows no rows; the selection clear and repaint
    // that follow must return normally.
    gg.reset();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    grid->selectionModel()->clear();
    ventana.show();
    grid->viewport()->repaint();
}

// Rows the window computes (a module grid's): no list of the database is
// read; the conditions, the order and the key work on them as on a list's,
// and their amounts and units show in the screen form.
TEST(GridOrigin, ShowsTheWindowsRowsFilteredOrderedAndInTheScreenForm) {
    ReferenceComponents ref;
    QWidget ventana;
    auto* grid = new QTableView(&ventana);
    auto gg = nuevoGestorGrid();
    const GestorObjetos& o = *ref.objetos;
    // Builds one LST_391 row with the module, heading, and amounts parsed from plain text; all
    // rows carry year 2007.
    auto fila = [&](int modulo, const char* epigrafe, const char* cantidad, const char* importe) {
        DataObjectPtr f = o.objNuevoObjeto("LST_391");
        o.AsignarValor("LST_391", "MODULO", Value(std::int32_t(modulo)), *f);
        o.AsignarValor("LST_391", "EPIGRAFE", Value(epigrafe), *f);
        o.AsignarValor("LST_391", "CANTIDAD", Value(Currency::fromPlainText(cantidad)), *f);
        o.AsignarValor("LST_391", "IMP_MODULO", Value(Currency::fromPlainText(importe)), *f);
        o.AsignarValor("LST_391", "EJERCICIO", Value("2007"), *f);
        return f;
    };
    int llamadas = 0;
    // The window's callback stands in for the database read, with EPIGRAFE as the key field;
    // llamadas counts how often it runs.
    gg->AgregarOrigen("LISTA_MOD_EP1", {"EPIGRAFE"}, [&] {
        ++llamadas;
        return std::vector<DataObjectPtr>{fila(3, "167140", "1234.5", "1234567.891"),
                                          fila(1, "167140", "0", "0"), fila(2, "141910", "2", "-5600"),
                                          fila(7, "167140", "10", "125")};
    });
    gg->AgregarFiltro("EJERCICIO", "=", Value("2007"), "");
    // Drops module 1; ordering by MODULO leaves modules 2, 3 and 7.
    gg->AgregarFiltro("MODULO", ">=", Value("2"), "");
    // No SQL or database is passed, since the callback supplies the rows.
    gg->Inicializar(nullptr, nullptr, nullptr, ref.objetos, &ventana, "LISTA_MOD_EP1", "LST_391", "C", grid);
    // Module 2's row has heading 141910, so the first keyed row in order is module 3's, row 2.
    gg->AgregarClaveSeleccion(Value("167140"));
    int estado = -1;
    gg->CargarFilas({"MODULO"}, estado);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(llamadas, 1);
    ASSERT_EQ(gg->lngNumeroFilas(), 3);
    auto celda = [&](int f, int c) { return grid->model()->data(grid->model()->index(f, c)).toString(); };
    // Amounts show with comma decimals, dot thousands and two places: 1234567.891 shows as
    // 1.234.567,89 and -5600 as -5.600,00.
    EXPECT_EQ((QStringList{celda(0, 0), celda(0, 5), celda(0, 7)}), (QStringList{"2", "2,00", "-5.600,00"}));
    EXPECT_EQ((QStringList{celda(1, 0), celda(1, 5), celda(1, 7)}),
              (QStringList{"3", "1.234,50", "1.234.567,89"}));
    EXPECT_EQ(celda(2, 0), "7");
    // The key's first row is selected; a row handed out is a copy.
    EXPECT_EQ(gg->lngFilaSeleccionada(), 2);
    DataObjectPtr copia = gg->colFilas(2);
    // Changing the handed-out copy leaves the grid's own row at module 3.
    o.AsignarValor("LST_391", "MODULO", Value(std::int32_t(99)), *copia);
    EXPECT_EQ(o.vntValor("LST_391", "MODULO", *gg->colFilas(2)).toInt(), 3);
    EXPECT_THROW(gg->colFilas(4), RuntimeError);
    // A reload asks the window again.
    gg->CargarFilas({"MODULO"}, estado);
    EXPECT_EQ(llamadas, 2);
    // Rows that cannot be computed leave the grid empty and fail.
    auto falla = nuevoGestorGrid();
    falla->AgregarOrigen("LISTA_MOD_EP1", {"EPIGRAFE"},
                         []() -> std::vector<DataObjectPtr> { throw RuntimeError("sin filas"); });
    falla->Inicializar(nullptr, nullptr, nullptr, ref.objetos, &ventana, "LISTA_MOD_EP1", "LST_391", "C",
                       grid);
    // The callback's exception passes through the load, with a non-zero status and no rows.
    EXPECT_THROW(falla->CargarFilas({}, estado), RuntimeError);
    EXPECT_NE(estado, 0);
    EXPECT_EQ(falla->lngNumeroFilas(), 0);
    // Its key must be fields of the row object.
    auto mal = nuevoGestorGrid();
    // An origin key field missing from the row object is refused at Inicializar.
    mal->AgregarOrigen("LISTA_MOD_EP1", {"NO_EXISTE"}, [] { return std::vector<DataObjectPtr>{}; });
    EXPECT_THROW(mal->Inicializar(nullptr, nullptr, nullptr, ref.objetos, &ventana, "LISTA_MOD_EP1",
                                  "LST_391", "C", grid),
                 RuntimeError);
}

TEST(GridSetUp, FailsPlainlyWithoutItsBindingOrOnAnUnknownList) {
    ReferenceComponents ref;
    UserDatabase user;
    QWidget ventana;
    auto* grid = new QTableView(&ventana);
    auto gg = nuevoGestorGrid();
    int estado = 0;
    // Loading before Inicializar fails with a non-zero status and leaves no rows or selection.
    EXPECT_THROW(gg->CargarFilas({}, estado), RuntimeError);
    EXPECT_NE(estado, 0);
    EXPECT_EQ(gg->lngNumeroFilas(), 0);
    EXPECT_EQ(gg->lngFilaSeleccionada(), 0);
    // An unknown list name, and then an unknown row object name, each fail Inicializar.
    EXPECT_THROW(
        gg->Inicializar(nullptr, ref.sql, user.bd, ref.objetos, &ventana, "NO_EXISTE", "CABECERA", "C", grid),
        RuntimeError);
    EXPECT_THROW(gg->Inicializar(nullptr, ref.sql, user.bd, ref.objetos, &ventana, "LISTA_DECLARACIONES",
                                 "NO_EXISTE", "C", grid),
                 RuntimeError);
    // A selection button that the window does not have.
    auto otro = nuevoGestorGrid();
    // This window has no buttons at all, so Cmd_7 cannot be found when Inicializar runs.
    otro->AgregarBotonSeleccion("Cmd", 7);
    EXPECT_THROW(otro->Inicializar(nullptr, ref.sql, user.bd, ref.objetos, &ventana, "LISTA_DECLARACIONES",
                                   "CABECERA", "C", grid),
                 RuntimeError);
}

} // namespace
