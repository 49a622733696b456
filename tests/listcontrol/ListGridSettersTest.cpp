// The grid-facing setters of the list (hidden column text, selection mode,
// highlight, current row) and the key events the host may change.
#include "ListFixture.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The background colour of a cell of a visual row (0 = top row).
QColor cellColour(const DeclarantList& l, int row, int column) {
    QTableView* v = l.view();
    const QModelIndex index = v->model()->index(v->verticalScrollBar()->value() + row, column);
    const QRect r = v->visualRect(index);
    const QImage image = v->viewport()->grab().toImage();
    // A corner pixel: the cell's text never reaches it, whatever the column's width.
    return image.pixelColor(r.right() - 2, r.top() + 1);
}

TEST(ListGridSetters, OcultarColumnaWithBlankingBlanksThePageCells) {
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    ASSERT_EQ(lista.TextMatrix(1, 3), QStringLiteral("Activo"));
    lista.OcultarColumna(3, true);
    EXPECT_EQ(lista.ColWidth(3), 0);
    EXPECT_EQ(lista.ColAlignment(3), 7);
    for (int r = lista.FirstRow(); r <= lista.LastRow(); ++r)
        EXPECT_EQ(lista.TextMatrix(r, 3), QStringLiteral(" ")) << "row " << r;
    EXPECT_EQ(lista.TextMatrix(1, 2), QStringLiteral("NOMBRE 000001")) << "other columns keep their texts";
    // The strip copies the blank of the row selected next, and keeps the column's width.
    l.key(Qt::Key_Down);
    EXPECT_EQ(lista.grdSelec()->item(0, 3)->text(), QStringLiteral(" "));
    EXPECT_GT(lista.grdSelec()->horizontalHeader()->sectionSize(3), 0);
    // Records entering the page are written afresh; the column stays hidden.
    l.key(Qt::Key_PageDown);
    EXPECT_EQ(lista.TextMatrix(lista.LastRow(), 3), QStringLiteral("Activo"));
    lista.CargarDatos();
    EXPECT_EQ(lista.ColWidth(3), 0);

    // Without blanking the texts stay.
    lista.OcultarColumna(2, false);
    EXPECT_EQ(lista.ColWidth(2), 0);
    EXPECT_EQ(lista.TextMatrix(1, 2), QStringLiteral("NOMBRE 000001"));
}

TEST(ListGridSetters, SelectionModeAndHighLightReachTheGrid) {
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    lista.setBackColorSel(0x000000FF); // red
    lista.setBackColor(0x00FFFFFF);
    lista.grdLista()->clearFocus();
    const QColor red(255, 0, 0);
    const QColor white(255, 255, 255);
    // After a load the list highlights the selected record's whole row.
    EXPECT_EQ(cellColour(l, 0, 3), red);
    EXPECT_EQ(cellColour(l, 1, 3), white);

    struct Case {
        int highlight;
        QColor selected;
    };
    for (const Case& c : {Case{0, white}, Case{1, red}, Case{2, white}}) {
        lista.setHighLight(c.highlight);
        EXPECT_EQ(lista.HighLight(), c.highlight);
        EXPECT_EQ(cellColour(l, 0, 3), c.selected) << "HighLight " << c.highlight << " without the focus";
    }

    lista.setHighLight(1);
    lista.setSelectionMode(0);
    EXPECT_EQ(lista.SelectionMode(), 0);
    EXPECT_EQ(lista.grdLista()->selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_EQ(cellColour(l, 0, 3), white) << "free selection marks the current cell alone";
    lista.setSelectionMode(2);
    EXPECT_EQ(lista.grdLista()->selectionBehavior(), QAbstractItemView::SelectColumns);
    EXPECT_EQ(cellColour(l, 5, 1), red) << "by column";
    EXPECT_EQ(cellColour(l, 0, 3), white);
    lista.setSelectionMode(1);
    EXPECT_EQ(cellColour(l, 0, 3), red);
    EXPECT_EQ(cellColour(l, 5, 1), white);

    // The list's own selection turns its row highlight on again.
    lista.setHighLight(0);
    lista.setSelectionMode(0);
    l.key(Qt::Key_Down);
    EXPECT_EQ(cellColour(l, 1, 3), red);
    EXPECT_EQ(lista.HighLight(), 0) << "the stored value is the one assigned";
    EXPECT_EQ(lista.SelectionMode(), 0);
}

TEST(ListGridSetters, RowAndRowSelMoveTheGridRow) {
    struct Case {
        const char* what;
        bool rowSel;
        int value;
        int selected; // record selected afterwards
        int top;      // record in the top row afterwards
    };
    // A page of 13 records (rows 1 to 13); row 14 is the spare row below it.
    const Case cases[] = {
        {"Row on a record row", false, 5, 5, 1},   {"Row on the spare row below", false, 14, 14, 2},
        {"Row on the header", false, 0, 1, 1},     {"Row past the grid", false, 15, 1, 1},
        {"RowSel on a record row", true, 7, 7, 1}, {"RowSel on the spare row below", true, 14, 13, 1},
        {"RowSel past the grid", true, 20, 1, 1},
    };
    for (const Case& c : cases) {
        DeclarantList l(100);
        ctrlLista& lista = *l.lista;
        ASSERT_EQ(lista.LastRow(), 13);
        if (c.rowSel)
            lista.setRowSel(c.value);
        else
            lista.setRow(c.value);
        EXPECT_EQ(l.selectedNif(), nifOf(c.selected)) << c.what;
        EXPECT_EQ(l.top(), c.top) << c.what;
        EXPECT_EQ(c.rowSel ? lista.RowSel() : lista.Row(), c.value) << c.what;
    }

    // At the end of the result the spare row brings nothing more.
    DeclarantList l(100);
    l.key(Qt::Key_End);
    l.lista->setRow(14);
    EXPECT_EQ(l.top(), 88);
    EXPECT_EQ(l.selectedNif(), nifOf(100));
    // A list shown whole has no spare row.
    DeclarantList few(5);
    few.lista->setRow(6);
    EXPECT_EQ(few.selectedNif(), nifOf(1));
    few.lista->setRow(5);
    EXPECT_EQ(few.selectedNif(), nifOf(5));
}

TEST(ListGridSetters, TheHostMayChangeOrCancelAKey) {
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    QSignalSpy downs(&lista, &ctrlLista::KeyDown);
    QSignalSpy presses(&lista, &ctrlLista::KeyPress);
    QSignalSpy ups(&lista, &ctrlLista::KeyUp);
    std::vector<int> seenUp;
    lista.KeyDownHandler = [](int& code, int& shift) {
        if (code == 40) code = 34; // Down pages
        if (code == 35) code = 0;  // End is refused
        shift = 0;
    };
    lista.KeyPressHandler = [](int& ascii) {
        if (ascii == 'x') ascii = 0;
    };
    lista.KeyUpHandler = [&](int& code, int&) {
        seenUp.push_back(code);
        if (code == 35) code = 0;
    };

    QTest::keyClick(l.view(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(l.top(), 13) << "the changed key moved the list";
    EXPECT_EQ(l.selectedNif(), nifOf(13));
    l.key(Qt::Key_End);
    EXPECT_EQ(l.top(), 13) << "a cancelled key does nothing";
    EXPECT_EQ(l.selectedNif(), nifOf(13));
    QTest::keyClick(l.view(), Qt::Key_X);
    QTest::keyClick(l.view(), Qt::Key_Y);

    std::vector<std::pair<int, int>> codes;
    for (const auto& args : downs)
        codes.emplace_back(args.at(0).toInt(), args.at(1).toInt());
    using P = std::pair<int, int>;
    EXPECT_EQ(codes, std::vector<P>({{17, 0}, {34, 0}, {88, 0}, {89, 0}}))
        << "the signals carry the key as the host left it; a cancelled one raises none";
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).toInt(), 'y');
    EXPECT_EQ(seenUp, std::vector<int>({40, 17, 35, 88, 89}));
    EXPECT_EQ(ups.count(), 4);

    // A failing handler leaves the key as it was.
    lista.KeyDownHandler = [](int& code, int&) {
        code = 0;
        throw std::runtime_error("fallo");
    };
    l.key(Qt::Key_Home);
    EXPECT_EQ(l.top(), 1);
}

} // namespace
