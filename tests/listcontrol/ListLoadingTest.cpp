// Loading the list: the query, the three layouts, the page fill and the
// empty state.
#include "ListFixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// True only when every button registered as dependent (1, 2, 3, 5, 6 and 11) has the expected
// enabled state. Button 0 is left out because it was never registered.
bool dependentsEnabled(const DeclarantList& l, bool expected) {
    for (int i : {1, 2, 3, 5, 6, 11})
        if (l.host.cmd(i)->isEnabled() != expected) return false;
    return true;
}

// A page holds 13 records, so 13 records need no scrolling and the scroll maximum is 0. With 14
// records there is one step (maximum 1), and with 100 records the maximum is 100 - 13 = 87.
TEST(ListLoading, LayoutsByRecordCount) {
    struct Case {
        int records;
        bool paged;
        int rows;
        int lastRow;
        int scrollMax;
    };
    // A page of 14 rows: the header and 13 records.
    const Case cases[] = {
        {13, false, 14, 13, 0},
        {14, true, 14, 13, 1},
        {100, true, 14, 13, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        FakePrompts prompts;
        // The prompt stub is created before the list, so any message box raised while the fixture
        // loads is counted.
        DeclarantList l(c.records);
        ctrlLista& lista = *l.lista;
        // Lets pending events run before the visibility checks below.
        QCoreApplication::processEvents();
        EXPECT_EQ(lista.lngNumRegistros(), c.records);
        EXPECT_EQ(lista.lblNReg(1)->text(), QString::number(c.records));
        EXPECT_EQ(lista.scbLista()->isVisible(), c.paged);
        EXPECT_EQ(lista.scbLista()->maximum(), c.scrollMax);
        EXPECT_EQ(lista.Rows(), c.rows);
        EXPECT_EQ(lista.FirstRow(), 1);
        EXPECT_EQ(lista.LastRow(), c.lastRow);
        EXPECT_EQ(l.top(), 1);
        // Row 13 holds record 13 in all three cases, and the row after the last one is empty.
        EXPECT_EQ(lista.TextMatrix(lista.LastRow(), 0), QStringLiteral("13"));
        EXPECT_EQ(lista.TextMatrix(lista.LastRow() + 1, 0), QString());
        EXPECT_EQ(l.selectedNif(), nifOf(1));
        EXPECT_EQ(lista.FilaSeleccionada(), 1);
        EXPECT_TRUE(lista.grdLista()->isEnabled());
        EXPECT_TRUE(lista.cmdBuscar()->isEnabled());
        EXPECT_TRUE(lista.fraNumReg()->isVisible());
        EXPECT_FALSE(lista.grdSelec()->isVisible());
        EXPECT_TRUE(dependentsEnabled(l, true));
        // The page shows exactly the records it holds, whatever the font,
        // and the grid's rows are the page's.
        const QTableView* v = lista.grdLista();
        // The viewport's last pixel falls in model row 12 (the thirteenth), and one pixel lower
        // falls in no row, so the grid is sized to the page exactly.
        EXPECT_EQ(v->rowAt(v->viewport()->height() - 1), 12);
        EXPECT_EQ(v->rowAt(v->viewport()->height()), -1);
        // The model holds only the page's 13 rows, even when the result has 100 records.
        EXPECT_EQ(v->model()->rowCount(), 13);
        EXPECT_EQ(prompts.messageCount(), 0);
    }
}

// Each reload switches between the layouts. Setting the scroll bar to 50 puts record 51 on top
// when paged; when unpaged, the maximum of 0 keeps the top at record 1. End then selects the last
// record of the current load.
TEST(ListLoading, LayoutChangesFromLoadToLoad) {
    FakePrompts prompts;
    DeclarantList l(13);
    ctrlLista& lista = *l.lista;
    for (int records : {100, 13, 100}) {
        SCOPED_TRACE(records);
        l.dbs.fillDeclarants(records);
        lista.CargarDatos();
        QCoreApplication::processEvents();
        const bool paged = records == 100;
        EXPECT_EQ(lista.scbLista()->isVisible(), paged);
        EXPECT_EQ(lista.scbLista()->maximum(), paged ? 87 : 0);
        lista.scbLista()->setValue(50);
        EXPECT_EQ(l.top(), paged ? 51 : 1);
        l.key(Qt::Key_End);
        EXPECT_EQ(l.selectedNif(), nifOf(records));
    }
    EXPECT_EQ(prompts.messageCount(), 0);
}

// With no records the grid is disabled, the scroll bar, count frame and strip are hidden, and the
// search, sort and print buttons are disabled.
TEST(ListLoading, EmptyStateAndItsEnd) {
    FakePrompts prompts;
    DeclarantList l(0);
    ctrlLista& lista = *l.lista;
    EXPECT_EQ(lista.lngNumRegistros(), 0);
    EXPECT_FALSE(lista.grdLista()->isEnabled());
    EXPECT_EQ(lista.grdLista()->model()->rowCount(), 0);
    EXPECT_FALSE(lista.scbLista()->isVisible());
    EXPECT_FALSE(lista.fraNumReg()->isVisible());
    EXPECT_FALSE(lista.grdSelec()->isVisible());
    for (QToolButton* b : {lista.cmdBuscar(), lista.cmdOrden(), lista.cmdImprimirLista()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(dependentsEnabled(l, false));
    // Button 0 is not registered as a dependent, so emptying the list leaves it enabled.
    EXPECT_TRUE(l.host.cmd(0)->isEnabled()) << "only the registered controls";

    // Two empty loads in a row, then records: the frame comes back as it was.
    lista.CargarDatos();
    // Records come back after two empty loads: the frame, the buttons and the dependents return,
    // and the first record is selected.
    l.dbs.fillDeclarants(20);
    lista.CargarDatos();
    EXPECT_TRUE(lista.grdLista()->isEnabled());
    EXPECT_TRUE(lista.fraNumReg()->isVisible());
    // The strip stays hidden because the fixture called setVisibleSel(false).
    EXPECT_FALSE(lista.grdSelec()->isVisible()) << "the host hid the strip";
    EXPECT_TRUE(lista.scbLista()->isVisible());
    for (QToolButton* b : {lista.cmdBuscar(), lista.cmdOrden(), lista.cmdImprimirLista()})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(dependentsEnabled(l, true));
    EXPECT_EQ(l.selectedNif(), nifOf(1));

    // An empty load keeps the selection and its collections.
    l.key(Qt::Key_Down);
    // After Down has selected record 2, an empty load keeps that selection and its row number.
    l.dbs.fillDeclarants(0);
    lista.CargarDatos();
    EXPECT_EQ(l.selectedNif(), nifOf(2));
    EXPECT_EQ(lista.FilaSeleccionada(), 2);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// The generated query names each column with its table prefix and an alias of the same name, in
// brackets.
TEST(ListLoading, QueryIsGeneratedOnceAndFilteredByTheHost) {
    FakePrompts prompts;
    DeclarantList l(10);
    ctrlLista& lista = *l.lista;
    const QString generated = QStringLiteral(
        "Select [LST01].[NIF] AS [NIF],[LST01].[NOMBRE] AS [NOMBRE],[LST01].[SIT_TRIB_CAS] AS [SIT_TRIB_CAS],"
        "[LST01].[SIT_TRIB_EUS] AS [SIT_TRIB_EUS] from [LST01]");
    EXPECT_EQ(lista.strSQLSelect(), generated);

    // The host's WHERE keeps names from "NOMBRE 000008" upward, which are records 8, 9 and 10.
    // That gives 3 records with NIF 8 first, and the generated SELECT text does not change.
    lista.setStrSQLWhere(QStringLiteral("NOMBRE >= ") +
                         Database::quoteLiteral(QStringLiteral("NOMBRE 000008")));
    lista.CargarDatos();
    EXPECT_EQ(lista.lngNumRegistros(), 3);
    EXPECT_EQ(lista.strSQLSelect(), generated);
    EXPECT_EQ(lista.TextMatrix(1, 1), nifOf(8));

    // A WHERE made only of spaces filters nothing, so all 10 records come back.
    lista.setStrSQLWhere(QStringLiteral("   "));
    lista.CargarDatos();
    EXPECT_EQ(lista.lngNumRegistros(), 10);

    // The order runs over the generated names.
    auto order = std::make_shared<Collection>();
    // A separate clsControlLista builds the order collection, and NIF DESC puts record 10 first.
    clsControlLista().booEstablecerOrden(QStringLiteral("NIF"), order, QStringLiteral("DESC"));
    lista.setOrden(order);
    lista.CargarDatos();
    EXPECT_EQ(lista.TextMatrix(1, 1), nifOf(10));
    EXPECT_EQ(prompts.messageCount(), 0);
}

// Table A's name is a prefix of AB's. The expected query still takes X from AB and Y from A, lists
// each table once, and joins one row from each into a single record.
TEST(ListLoading, TablesOfTheGeneratedQueryCompareByWholeName) {
    FakePrompts prompts;
    ListDatabases dbs;
    dbs.user.db().exec(QStringLiteral("INSERT INTO AB VALUES ('x1')"));
    dbs.user.db().exec(QStringLiteral("INSERT INTO A VALUES ('y1')"));
    // The list is built with no parent and no settings, and is never shown.
    ctrlLista lista;
    lista.setBDRead(dbs.ref.shared());
    lista.setBDWrite(dbs.user.shared());
    lista.setFicheroINI(dbs.ini());
    lista.ConfigurarLista(QStringLiteral("TABLAS"));
    lista.CargarDatos();
    EXPECT_EQ(lista.strSQLSelect(), QStringLiteral("Select [AB].[X] AS [X],[A].[Y] AS [Y] from [AB],[A]"));
    EXPECT_EQ(lista.lngNumRegistros(), 1);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// A WHERE naming a column the table lacks makes the load fail.
TEST(ListLoading, FailingLoadIsReportedOnceAndShowsNothing) {
    FakePrompts prompts;
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    // Moves off the first page, so the failed load has a scrolled list to clear.
    l.key(Qt::Key_PageDown);

    // The message's text ends with the name of the method that failed.
    prompts.expectMessage(QStringLiteral("\nen ctrlLista.CargarDatos.\n"));
    lista.setStrSQLWhere(QStringLiteral("NO_HAY_COLUMNA = 1"));
    lista.CargarDatos();
    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Error"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
    // The box comes without the hourglass of the load, which is back after it.
    EXPECT_FALSE(prompts.last().reloj);
    // After the failure the list is empty, the grid is disabled and the dependents are off.
    EXPECT_EQ(lista.lngNumRegistros(), 0);
    EXPECT_EQ(lista.grdLista()->model()->rowCount(), 0);
    EXPECT_FALSE(lista.grdLista()->isEnabled());
    EXPECT_TRUE(dependentsEnabled(l, false));

    // Clearing the WHERE and reloading restores all 100 records without raising a second message.
    lista.setStrSQLWhere(QString());
    lista.CargarDatos();
    EXPECT_EQ(lista.lngNumRegistros(), 100);
    EXPECT_TRUE(dependentsEnabled(l, true));
    EXPECT_EQ(prompts.messageCount(), 1);
}

// The order field carries a second statement after a semicolon. The load raises the expected
// message, and LST01 still holds its 5 rows, so the DELETE never ran.
TEST(ListLoading, UnsafeOrderIsRefused) {
    FakePrompts prompts;
    DeclarantList l(5);
    auto order = std::make_shared<Collection>();
    clsControlLista().booEstablecerOrden(QStringLiteral("NOMBRE; DELETE FROM LST01"), order);
    l.lista->setOrden(order);
    prompts.expectMessage(QStringLiteral("en ctrlLista.CargarDatos."));
    l.lista->CargarDatos();
    EXPECT_EQ(l.dbs.user.db().scalar(QStringLiteral("SELECT count(*) FROM LST01")).toInt(), 5);
}

// Record 99 is selected. A reload to 20 records moves the selection to the new last record, 20,
// which has no next record and has record 19 as its previous one.
TEST(ListLoading, ReloadToFewerRecordsKeepsTheSelectionOnARecord) {
    FakePrompts prompts;
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    l.key(Qt::Key_End);
    l.key(Qt::Key_Up);
    ASSERT_EQ(l.selectedNif(), nifOf(99));

    l.dbs.fillDeclarants(20);
    lista.CargarDatos();
    EXPECT_EQ(lista.FilaSeleccionada(), 20);
    EXPECT_EQ(l.selectedNif(), nifOf(20));
    EXPECT_FALSE(lista.colElementoSiguiente());
    ASSERT_TRUE(lista.colElementoAnterior());
    EXPECT_EQ(lista.colElementoAnterior()->text(QStringLiteral("NIF")), nifOf(19));

    // A reload that keeps the selected record leaves it selected.
    l.key(Qt::Key_Home);
    // Home then Down selects record 2, which exists after the reload, so it stays selected.
    l.key(Qt::Key_Down);
    lista.CargarDatos();
    EXPECT_EQ(l.selectedNif(), nifOf(2));
    EXPECT_EQ(prompts.messageCount(), 0);
}

// BeforeShow runs once for each record written to the page. The host may change the texts, or hand
// back an empty collection to blank a row.
TEST(ListLoading, BeforeShowChangesWhatIsShownOncePerRecordEnteringThePage) {
    FakePrompts prompts;
    ListDatabases dbs;
    dbs.fillDeclarants(100);
    const ListSettings settings = declarantSettings();
    HostWindow host;
    ctrlLista lista(&host.form, &settings);
    lista.setBDRead(dbs.ref.shared());
    lista.setBDWrite(dbs.user.shared());
    lista.setFicheroINI(dbs.ini());
    lista.ConfigurarLista(QStringLiteral("LST01_ITEM"));
    std::vector<int> shown;
    lista.BeforeShow = [&](CollectionPtr& item) {
        const int n = item->item(QStringLiteral("K_CLAVE")).toInt();
        shown.push_back(n);
        if (n == 3) {
            item = std::make_shared<Collection>(); // the host hands back nothing to show
        } else {
            item->set(QStringLiteral("NOMBRE"),
                      Value(QStringLiteral("<") + item->text(QStringLiteral("NOMBRE"))));
        }
    };
    QSignalSpy vscroll(&lista, &ctrlLista::VScroll);
    host.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.form));
    lista.CargarDatos();
    // The first load writes 13 records, so there are 13 calls.
    EXPECT_EQ(shown.size(), 13u);
    EXPECT_GE(vscroll.count(), 2);
    EXPECT_EQ(lista.TextMatrix(1, 2), QStringLiteral("<NOMBRE 000001"));
    // Record 3's collection was replaced with an empty one, so its name cell is blank. The number
    // column is still filled from the record's place.
    EXPECT_EQ(lista.TextMatrix(3, 2), QString());
    EXPECT_EQ(lista.TextMatrix(3, 0), QStringLiteral("3")) << "the number comes from the record's place";
    EXPECT_EQ(lista.colElementoSeleccionado()->text(QStringLiteral("NOMBRE")),
              QStringLiteral("NOMBRE 000001"))
        << "the stored record is not changed";

    // Clicking the row the host emptied selects its own record.
    const QModelIndex third = lista.grdLista()->model()->index(2, 1);
    // A click on the blanked third row still selects record 3's stored data.
    QTest::mouseClick(lista.grdLista()->viewport(), Qt::LeftButton, {},
                      lista.grdLista()->visualRect(third).center());
    EXPECT_EQ(lista.colElementoSeleccionado()->text(QStringLiteral("NIF")), nifOf(3));

    shown.clear();
    const int before = vscroll.count();
    // Eleven Downs from record 3 reach record 14, one past the page. The list scrolls one step, so
    // only record 14 is new: one BeforeShow call and one more VScroll.
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(lista.grdLista(), Qt::Key_Down);
    EXPECT_EQ(shown, std::vector<int>({14})) << "one record entered the page";
    EXPECT_EQ(vscroll.count(), before + 1);
    shown.clear();
    // PageDown writes 12 records not shown before, so one record of the old page stays on screen.
    QTest::keyClick(lista.grdLista(), Qt::Key_PageDown);
    EXPECT_EQ(shown.size(), 12u);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// QPointer is used because Terminar may delete the search dialog as well as hide it.
TEST(ListLoading, TerminarReleasesEverythingAndClosesTheSearch) {
    FakePrompts prompts;
    ListDatabases dbs;
    dbs.fillDeclarants(30);
    ctrlLista lista;
    lista.setBDRead(dbs.ref.shared());
    lista.setBDWrite(dbs.user.shared());
    lista.setFicheroINI(dbs.ini());
    lista.ConfigurarLista(QStringLiteral("LST01_ITEM"));
    lista.CargarDatos();
    lista.cmdBuscar()->click();
    QPointer<frmListaBuscar> dialog = lista.frmBuscar();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->isVisible());

    lista.Terminar();
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    EXPECT_FALSE(lista.frmBuscar());
    EXPECT_EQ(lista.lngNumRegistros(), 0);
    EXPECT_FALSE(lista.colElementoSeleccionado());
    EXPECT_FALSE(lista.colClaves());
    // Nothing the host may still call fails once released.
    lista.Posicionar(nullptr);
    lista.InicializarColeccionSeleccion(std::make_shared<Collection>());
    lista.AddControlDependiente(QStringLiteral("Cmd"), 1);
    EXPECT_EQ(lista.TextMatrix(1, 1), QString());
    EXPECT_EQ(prompts.messageCount(), 0);
}

} // namespace
