// Selection by keys, mouse and positioning, and the element collections.
#include "ListFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Builds the key collection that Posicionar takes. InicializarColeccionSeleccion prepares it and
// ModificarCampoElementoSel stores the value for the NIF field. A later test shows the result has
// two entries, the second unkeyed and holding the field name.
CollectionPtr keyValues(const ctrlLista& lista, const Value& nif) {
    auto c = std::make_shared<Collection>();
    lista.InicializarColeccionSeleccion(c);
    lista.ModificarCampoElementoSel(c, QStringLiteral("NIF"), nif);
    return c;
}

// P = 14 and 100 records: 13 records a page, a page key moves 12.
TEST(ListSelection, KeysPageAndSelect) {
    FakePrompts prompts;
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    // scrollTo is the scroll bar value set before the key is pressed. top is the first record
    // shown afterwards, and selected is the record that must end up selected.
    struct Step {
        const char* what;
        int scrollTo; // -1: leave the window where it is
        Qt::Key key;
        int top;
        int selected;
    };
    // Page Down from record 1 moves the top by 12, to 13, and selects the new top. End shows
    // records 88 to 100, because 100 - 13 + 1 = 88. With the window at 86 (top 87), Page Down
    // would reach 99, so it stops at 88 and selects it. With record 1 selected but the page
    // scrolled to top 41, Down selects the shown top record, 41, and not record 2.
    const Step steps[] = {
        {"first page, Page Down", -1, Qt::Key_PageDown, 13, 13},
        {"Page Up back", -1, Qt::Key_PageUp, 1, 1},
        {"Up on the first record", -1, Qt::Key_Up, 1, 1},
        {"End", -1, Qt::Key_End, 88, 100},
        {"Down on the last record", -1, Qt::Key_Down, 88, 100},
        {"Home", -1, Qt::Key_Home, 1, 1},
        {"near the end, Page Down", 86, Qt::Key_PageDown, 88, 88},
        {"position 5, Page Up", 5, Qt::Key_PageUp, 1, 1},
        {"selection scrolled away, Down", 40, Qt::Key_Down, 41, 41},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.scrollTo >= 0) lista.scbLista()->setValue(s.scrollTo);
        l.key(s.key);
        EXPECT_EQ(l.top(), s.top);
        EXPECT_EQ(l.selectedNif(), nifOf(s.selected));
        EXPECT_EQ(lista.FilaSeleccionada(), s.selected);
        // In every step the scroll value is the top record minus one: records count from 1 and
        // scroll values from 0.
        EXPECT_EQ(lista.scbLista()->value(), s.top - 1);
    }

    // Down through the page: the bottom row scrolls by one record.
    l.key(Qt::Key_Home);
    // Twelve presses of Down walk the selection to the bottom row, record 13, without scrolling.
    // The thirteenth scrolls the page by one record, and Up then moves within the page without
    // scrolling back.
    for (int i = 0; i < 12; ++i)
        l.key(Qt::Key_Down);
    EXPECT_EQ(l.top(), 1);
    EXPECT_EQ(l.selectedNif(), nifOf(13));
    l.key(Qt::Key_Down);
    EXPECT_EQ(l.top(), 2);
    EXPECT_EQ(l.selectedNif(), nifOf(14));
    l.key(Qt::Key_Up);
    EXPECT_EQ(l.top(), 2);
    EXPECT_EQ(l.selectedNif(), nifOf(13));
    EXPECT_EQ(prompts.messageCount(), 0);
}

// Ten records fit on one page, so page keys and End go to the first or last record shown, and the
// top stays at 1.
TEST(ListSelection, UnpagedPageKeysStayOnTheRecordsShown) {
    DeclarantList l(10);
    l.key(Qt::Key_PageDown);
    EXPECT_EQ(l.selectedNif(), nifOf(10));
    l.key(Qt::Key_PageUp);
    EXPECT_EQ(l.selectedNif(), nifOf(1));
    l.key(Qt::Key_End);
    EXPECT_EQ(l.selectedNif(), nifOf(10));
    EXPECT_EQ(l.top(), 1);
}

TEST(ListSelection, ScrollBarAloneKeepsTheSelection) {
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    QTableView* v = l.view();
    // What the grid shows: the record number in a row, and the row marked.
    const auto shown = [v](int row) { return v->model()->index(row, 0).data().toString(); };
    const auto marked = [v] {
        const QModelIndexList rows = v->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    };
    QSignalSpy vscroll(&lista, &ctrlLista::VScroll);
    l.key(Qt::Key_Down);
    EXPECT_EQ(marked(), 1);
    // Value 50 shows records 51 to 63. The selection stays on record 2 even though no grid row is
    // marked, and VScroll fires once for this move.
    lista.scbLista()->setValue(50);
    EXPECT_EQ(l.top(), 51);
    EXPECT_EQ(shown(0), QStringLiteral("51"));
    EXPECT_EQ(shown(12), QStringLiteral("63"));
    EXPECT_EQ(marked(), -1) << "the selected record is not on the page";
    EXPECT_EQ(l.selectedNif(), nifOf(2));
    EXPECT_EQ(lista.FilaSeleccionada(), 2);
    EXPECT_EQ(vscroll.count(), 1);
    // Value 1 puts record 2 in row 0, so its row is marked again. TextMatrix row -1 reads the
    // selected record's cells.
    lista.scbLista()->setValue(1);
    EXPECT_EQ(shown(0), QStringLiteral("2"));
    EXPECT_EQ(marked(), 0) << "the selected record's row is marked again";
    EXPECT_EQ(lista.TextMatrix(-1, 0), QStringLiteral("2"));
    // The wheel over the grid moves the scroll bar, and the page with it.
    QWheelEvent wheel(QPointF(10, 10), v->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v->viewport(), &wheel);
    EXPECT_GT(lista.scbLista()->value(), 1);
    EXPECT_EQ(l.top(), lista.scbLista()->value() + 1);
    EXPECT_EQ(shown(0), QString::number(l.top()));
    lista.scbLista()->setValue(50);
    // Moving the thumb to its maximum of 87 shows the last page, with top 88. One single step back
    // moves the top by one record.
    lista.scbLista()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(l.top(), 88) << "the thumb at its end shows the last page";
    lista.scbLista()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(l.top(), 87);
}

TEST(ListSelection, MouseSelectsRowsAndRaisesEvents) {
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    QSignalSpy clicks(&lista, &ctrlLista::Click);
    QSignalSpy doubles(&lista, &ctrlLista::DblClick);
    QSignalSpy downs(&lista, &ctrlLista::MouseDown);
    lista.scbLista()->setValue(20);
    // At value 20 the top is record 21, so grid row 4 holds record 25. MouseDown fires once, and
    // its first argument is 1 for this left click.
    l.clickRow(4);
    EXPECT_EQ(l.selectedNif(), nifOf(25));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).toInt(), 1);

    // A click on the header raises Click and changes nothing.
    QHeaderView* header = lista.grdLista()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(l.selectedNif(), nifOf(25));

    // The grid row is the record number less the top: 28 - 21 = 7. The double click selects that
    // record and emits DblClick once.
    const QModelIndex index = lista.grdLista()->model()->index(28 - l.top(), 1);
    QTest::mouseDClick(lista.grdLista()->viewport(), Qt::LeftButton, {},
                       lista.grdLista()->visualRect(index).center());
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(l.selectedNif(), nifOf(28));
}

TEST(ListSelection, KeyEventsReachTheHost) {
    DeclarantList l(100);
    QSignalSpy downs(l.lista.get(), &ctrlLista::KeyDown);
    QSignalSpy ups(l.lista.get(), &ctrlLista::KeyUp);
    QSignalSpy presses(l.lista.get(), &ctrlLista::KeyPress);
    QTest::keyClick(l.view(), Qt::Key_PageDown, Qt::ShiftModifier);
    QTest::keyClick(l.view(), Qt::Key_A);
    // codes turns each emission into the pair of its first two arguments.
    auto codes = [](const QSignalSpy& spy) {
        std::vector<std::pair<int, int>> out;
        for (const auto& args : spy)
            out.emplace_back(args.at(0).toInt(), args.at(1).toInt());
        return out;
    };
    // The shift key itself is a key too.
    using P = std::pair<int, int>;
    // Each pair is a key code and a flag that is 1 while Shift is held. The extra pair in each
    // list is the Shift key itself, pressed before PageDown and released after it, so its release
    // carries 0. The letter is reported with 0 both times. Only the letter raises KeyPress, as
    // lower-case 'a'. Shift+PageDown still pages, which moves the top to 13.
    EXPECT_EQ(codes(downs), std::vector<P>({{16, 1}, {34, 1}, {65, 0}}));
    EXPECT_EQ(codes(ups), std::vector<P>({{34, 1}, {16, 0}, {65, 0}}));
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).toInt(), 'a');
    EXPECT_EQ(l.top(), 13) << "a letter does not move the list";
}

TEST(ListSelection, ElementCollectionsFollowTheSelection) {
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    // On record 1 there is no previous element, and the next element holds record 2's fields.
    EXPECT_FALSE(lista.colElementoAnterior()) << "no record before the first";
    ASSERT_TRUE(lista.colElementoSiguiente());
    EXPECT_EQ(lista.colElementoSiguiente()->text(QStringLiteral("NIF")), nifOf(2));

    l.key(Qt::Key_End);
    EXPECT_FALSE(lista.colElementoSiguiente());
    ASSERT_TRUE(lista.colElementoAnterior());
    EXPECT_EQ(lista.colElementoAnterior()->text(QStringLiteral("NIF")), nifOf(99));
    const CollectionPtr sel = lista.colElementoSeleccionado();
    // The selected element holds four fields. It omits K_CLAVE, and SIT_TRIB_CAS comes fourth.
    EXPECT_EQ(sel->count(), 4);
    EXPECT_FALSE(sel->contains(QStringLiteral("K_CLAVE")));
    EXPECT_EQ(sel->keyAt(3), QStringLiteral("SIT_TRIB_CAS"));
    EXPECT_EQ(sel->text(QStringLiteral("NOMBRE")), QStringLiteral("NOMBRE 000100"));
}

TEST(ListSelection, NullValuesAndAmountsInTheCollectionsAndCells) {
    FakePrompts prompts;
    ListDatabases dbs;
    dbs.user.db().execScript(QStringLiteral("INSERT INTO IMPORTES VALUES (1, 'Ana', '1234.5', '7'),"
                                            " (2, NULL, NULL, NULL), (3, 'Luis', '0', '12.345');"));
    ctrlLista lista;
    lista.setBDRead(dbs.ref.shared());
    lista.setBDWrite(dbs.user.shared());
    lista.setFicheroINI(dbs.ini());
    lista.ConfigurarLista(QStringLiteral("IMPORTES"));
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    lista.CargarDatos();
    // Amounts are shown with a dot for thousands, a decimal comma and two places: 1234.5 reads
    // "1.234,50" and 12.345 reads "12,35". A NULL amount shows as empty, while 0 shows as "0,00".
    EXPECT_EQ(lista.TextMatrix(1, 3), QStringLiteral("1.234,50"));
    EXPECT_EQ(lista.TextMatrix(1, 4), QStringLiteral("7,00"));
    EXPECT_EQ(lista.TextMatrix(2, 3), QString());
    EXPECT_EQ(lista.TextMatrix(3, 3), QStringLiteral("0,00"));
    EXPECT_EQ(lista.TextMatrix(3, 4), QStringLiteral("12,35"));

    // Down selects row 2, whose fields are all NULL. In the collection the name becomes an empty
    // string, and the amount and percent become "0".
    QTest::keyClick(lista.grdLista(), Qt::Key_Down);
    const CollectionPtr sel = lista.colElementoSeleccionado();
    EXPECT_EQ(sel->item(QStringLiteral("NOMBRE")), Value(QString()));
    EXPECT_EQ(sel->item(QStringLiteral("IMPORTE")), Value("0"));
    EXPECT_EQ(sel->item(QStringLiteral("PORCENTAJE")), Value("0"));
    EXPECT_EQ(sel->item(QStringLiteral("ID")).toInt(), 2);

    // A number key is found by value.
    auto c = std::make_shared<Collection>();
    // "3.0" finds ID 3, so a numeric key is compared by value and not as text.
    lista.ModificarCampoElementoSel(c, QStringLiteral("ID"), Value("3.0"));
    lista.Posicionar(c);
    EXPECT_EQ(lista.colElementoSeleccionado()->text(QStringLiteral("NOMBRE")), QStringLiteral("Luis"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListSelection, PosicionarFindsByKeyAndKeepsTheSelectionsRow) {
    FakePrompts prompts;
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    // Clicking row 4 with the top at 1 selects record 5 in that row.
    l.clickRow(4);
    ASSERT_EQ(l.selectedNif(), nifOf(5));

    // The key is given in lower case and still finds record 50.
    const CollectionPtr values = keyValues(lista, Value(nifOf(50).toLower()));
    ASSERT_EQ(values->count(), 2);
    EXPECT_EQ(values->keyAt(1), QString());
    EXPECT_EQ(values->item(1).toText(), QStringLiteral("NIF"));
    // Posicionar keeps the selection's grid row. Record 50 lands in row 4 (TextMatrix row 5, where
    // row 1 is the first shown), so the top is 50 - 4 = 46.
    lista.Posicionar(values);
    EXPECT_EQ(l.selectedNif(), nifOf(50));
    EXPECT_EQ(lista.TextMatrix(5, 0), QStringLiteral("50")) << "shown in the selection's row";
    EXPECT_EQ(l.top(), 46);

    // No match, an empty value or a null one: nothing moves, nothing is shown.
    for (const Value& v : {Value(QStringLiteral("NO EXISTE")), Value(QString()), Value()}) {
        lista.Posicionar(keyValues(lista, v));
        EXPECT_EQ(l.selectedNif(), nifOf(50));
        EXPECT_EQ(l.top(), 46);
    }

    // Without values: back to the selected record, in the same row.
    lista.scbLista()->setValue(0);
    lista.Posicionar(std::make_shared<Collection>());
    EXPECT_EQ(l.top(), 46);
    EXPECT_EQ(l.selectedNif(), nifOf(50));

    // Without a selected element: the next one.
    lista.setColElementoSeleccionado(std::make_shared<Collection>());
    lista.Posicionar(nullptr);
    EXPECT_EQ(l.selectedNif(), nifOf(51));

    // The last record brings the last page.
    lista.Posicionar(keyValues(lista, Value(nifOf(100))));
    EXPECT_EQ(l.top(), 88);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// Positions far past the range of a 16-bit scroll value land exactly.
TEST(ListSelection, LargeListsMoveByExactRecords) {
    FakePrompts prompts;
    DeclarantList l(40000);
    ctrlLista& lista = *l.lista;
    // The whole result read, in steps between events.
    for (int i = 0; i < 10000 && lista.lblNReg(1)->text().isEmpty(); ++i)
        QCoreApplication::processEvents();
    // The maximum is 40000 - 13 = 39987, the value for top 39988. That is past the 32767 a signed
    // 16-bit value can hold.
    EXPECT_EQ(lista.scbLista()->maximum(), 40000 - 13);

    // The selection was record 1 in row 0, so Posicionar keeps row 0 and record 33000 becomes the
    // top.
    lista.Posicionar(keyValues(lista, Value(nifOf(33000))));
    EXPECT_EQ(l.top(), 33000);
    EXPECT_EQ(l.selectedNif(), nifOf(33000));
    for (int i = 0; i < 12; ++i)
        l.key(Qt::Key_Down);
    EXPECT_EQ(l.selectedNif(), nifOf(33012));
    l.key(Qt::Key_Down);
    EXPECT_EQ(l.top(), 33001);
    EXPECT_EQ(l.selectedNif(), nifOf(33013));
    // Page Down moves the top by 12, from 33001 to 33013, and selects that new top.
    l.key(Qt::Key_PageDown);
    EXPECT_EQ(l.top(), 33013);
    EXPECT_EQ(l.selectedNif(), nifOf(33013));
    // End shows the last page, whose top is 40000 - 13 + 1 = 39988. Page Up then moves the top
    // back 12, to 39976.
    l.key(Qt::Key_End);
    EXPECT_EQ(l.top(), 39988);
    EXPECT_EQ(l.selectedNif(), nifOf(40000));
    l.key(Qt::Key_PageUp);
    EXPECT_EQ(l.top(), 39976);
    // 32768 is one past the largest signed 16-bit value. Each position must land on exactly its
    // record, with its name matching its number. The record must be among the 13 shown rows, and
    // the first grid row must show the top record.
    for (int n : {32768, 35001, 39999, 1}) {
        lista.Posicionar(keyValues(lista, Value(nifOf(n))));
        EXPECT_EQ(l.selectedNif(), nifOf(n));
        EXPECT_EQ(lista.FilaSeleccionada(), n);
        EXPECT_EQ(lista.colElementoSeleccionado()->text(QStringLiteral("NOMBRE")),
                  QStringLiteral("NOMBRE %1").arg(n, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(lista.TextMatrix(lista.FirstRow(), 0).toInt(), l.top());
        EXPECT_GE(n, l.top());
        EXPECT_LE(n, l.top() + 12);
    }
    EXPECT_EQ(prompts.messageCount(), 0);
}

} // namespace
