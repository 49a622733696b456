// Stored settings, language, host controls and the layout of the list.
#include "ListFixture.h"

#include "core/Geometry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Built with no stored settings, the list must report the default geometry in twips, show every
// toolbar button, the selection strip and the count frame, and write back only one setting.
TEST(ListSettings, DefaultsApplyWhenNothingIsStored) {
    ctrlLista lista;
    EXPECT_EQ(lista.Cols(), 7);
    EXPECT_EQ(lista.Rows(), 7);
    EXPECT_EQ(lista.RowsHeight(), 225);
    EXPECT_EQ(lista.ColsWidth(), 750);
    EXPECT_EQ(lista.WidthLista(), 5000);
    EXPECT_EQ(lista.lngFilasVisibles(), 7);
    EXPECT_EQ(lista.SmallChange(), 1);
    EXPECT_EQ(lista.FixedRows(), 1);
    EXPECT_EQ(lista.BackColor(), 0x80000005u);
    EXPECT_TRUE(lista.Enabled());
    // Column 0 reads as width 0. Column 6 reads as the default 750 twips after a round trip
    // through pixels at the widget's horizontal DPI, so rounding at that DPI is expected rather
    // than exactly 750.
    EXPECT_EQ(lista.ColWidth(0), 0);
    EXPECT_EQ(lista.ColWidth(6), pixelsToTwips(twipsToPixels(750, lista.logicalDpiX()), lista.logicalDpiX()));
    for (QWidget* w :
         std::initializer_list<QWidget*>{lista.cmdBuscar(), lista.cmdOrden(), lista.cmdImprimirLista(),
                                         lista.grdSelec(), lista.fraNumReg()})
        EXPECT_TRUE(w->isVisibleTo(&lista)) << w->objectName().toStdString();
    // With no language assigned, the caption is the Castilian one, as for the empty Idioma case
    // below.
    EXPECT_EQ(lista.lblNReg(0)->text(), QStringLiteral("Núm. Registros:"));

    ListSettings written;
    lista.WriteProperties(written);
    // Only the paged height that the rows set differs from the defaults.
    EXPECT_EQ(written.names(), QStringList({"HeightLista"}));
    // Seven rows of 225 twips plus 100 gives 1675 twips.
    EXPECT_EQ(written.read(QStringLiteral("heightlista"), 0).toInt(), 225 * 7 + 100);
}

// Stored names match in any letter case. A value that does not parse as a number leaves the
// default in place.
TEST(ListSettings, StoredValuesAreReadWithoutRegardToCase) {
    ListSettings stored = declarantSettings();
    stored.set(QStringLiteral("VISIBLEBUSCAR"), false);
    stored.set(QStringLiteral("rowsheight"), QStringLiteral("240"));
    stored.set(QStringLiteral("ColsWidth"), QStringLiteral("no es un número"));
    ctrlLista lista(nullptr, &stored);
    EXPECT_EQ(lista.WidthLista(), 9940);
    EXPECT_EQ(lista.RowsHeight(), 240);
    EXPECT_EQ(lista.ColsWidth(), 750) << "a value that cannot be read is passed over";
    // Expected as 3235 twips divided by the stored row height, truncated: 240 gives 13 visible
    // rows.
    EXPECT_EQ(lista.lngFilasVisibles(), 3235 / 240);
    EXPECT_FALSE(lista.VisibleBuscar());

    ListSettings declarant = declarantSettings();
    ctrlLista declarante(nullptr, &declarant);
    // With the declarant settings alone, 14 rows show and the paged height is 3250 twips.
    EXPECT_EQ(declarante.lngFilasVisibles(), 14);
    EXPECT_EQ(declarante.HeightLista(), 3250);

    // Saved and read back, the settings give the same list.
    ListSettings saved;
    // WidthLista is written and Cols is not, yet the written set alone rebuilds the same row count
    // and width.
    declarante.WriteProperties(saved);
    EXPECT_TRUE(saved.contains(QStringLiteral("WidthLista")));
    EXPECT_FALSE(saved.contains(QStringLiteral("Cols")));
    ctrlLista again(nullptr, &saved);
    EXPECT_EQ(again.lngFilasVisibles(), 14);
    EXPECT_EQ(again.WidthLista(), 9940);
}

// "e", "E", "eus", "EUS" and "X" give the Basque caption, offset 100 and suffix EUS. "C", "cas",
// "CAS" and the empty string give the Castilian caption, offset 0 and suffix CAS.
TEST(ListSettings, IdiomaChoosesTheTexts) {
    struct Case {
        const char* value;
        const char* caption;
        int offset;
    };
    const Case cases[] = {
        {"e", "Erregistro kop.:", 100},   {"X", "Erregistro kop.:", 100}, {"C", "Núm. Registros:", 0},
        {"eus", "Erregistro kop.:", 100}, {"cas", "Núm. Registros:", 0},  {"", "Núm. Registros:", 0},
        {"EUS", "Erregistro kop.:", 100}, {"E", "Erregistro kop.:", 100}, {"CAS", "Núm. Registros:", 0},
    };
    ctrlLista lista;
    for (const Case& c : cases) {
        lista.setIdioma(QString::fromUtf8(c.value));
        EXPECT_EQ(lista.lblNReg(0)->text(), QString::fromUtf8(c.caption)) << c.value;
        EXPECT_EQ(lista.intDesplazamientoIdioma(), c.offset) << c.value;
        EXPECT_EQ(lista.strSufijoIdioma(), c.offset ? QStringLiteral("EUS") : QStringLiteral("CAS"));
        // Idioma returns the string exactly as assigned, whatever texts it selected.
        EXPECT_EQ(lista.Idioma(), QString::fromUtf8(c.value));
    }
}

// Row keeps the last assigned value even after a key moves the grid's selection, and the
// assignment emits PropertyChanged.
TEST(ListSettings, PassThroughPropertiesKeepWhatWasAssigned) {
    FakePrompts prompts;
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    QSignalSpy changed(&lista, &ctrlLista::PropertyChanged);
    lista.setRow(3);
    EXPECT_EQ(l.selectedNif(), nifOf(3));
    l.key(Qt::Key_Down);
    EXPECT_EQ(lista.Row(), 3) << "the value last assigned, not the grid's";
    ASSERT_GE(changed.count(), 1);
    // The first PropertyChanged signal carries the property's name as its first argument.
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Row"));

    // The hidden column keeps its width in the strip; assigning the list
    // grid's own width changes neither grid.
    const int stripWidth = lista.grdSelec()->horizontalHeader()->sectionSize(4);
    // Column 4 reads as width 0 in the list grid yet has a positive width in the selection strip.
    // Assigning 0 to it leaves the strip's section unchanged.
    EXPECT_GT(stripWidth, 0);
    EXPECT_EQ(lista.ColWidth(4), 0);
    lista.setColWidth(4, 0);
    EXPECT_EQ(lista.grdSelec()->horizontalHeader()->sectionSize(4), stripWidth);
    // 3000 twips assigned to column 2 reach the strip as the pixel width at the list's horizontal
    // DPI.
    lista.setColWidth(2, 3000);
    EXPECT_EQ(lista.grdSelec()->horizontalHeader()->sectionSize(2), twipsToPixels(3000, lista.logicalDpiX()));

    // Alignment code 7 reads back unchanged and shows in the model as right and vertically
    // centred. Column 0, never assigned, has no alignment data.
    lista.setColAlignment(2, 7);
    EXPECT_EQ(lista.ColAlignment(2), 7);
    EXPECT_EQ(lista.grdLista()->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(lista.grdLista()->model()->index(0, 0).data(Qt::TextAlignmentRole).isValid());

    lista.setTextMatrix(2, 2, QStringLiteral("cambiado"));
    EXPECT_EQ(lista.TextMatrix(2, 2), QStringLiteral("cambiado"));
    // TextMatrix row 2 is model row 1: the model's rows sit one below TextMatrix's. Clear then
    // empties the data cell and the header cell alike.
    EXPECT_EQ(lista.grdLista()->model()->index(1, 2).data().toString(), QStringLiteral("cambiado"));
    lista.Clear();
    EXPECT_EQ(lista.TextMatrix(2, 2), QString());
    EXPECT_EQ(lista.TextMatrix(0, 1), QString());

    // A column the grid lacks.
    prompts.expectMessage(QStringLiteral("\nen ctrlLista.OcultarColumna.\n"));
    // Column 9 lies beyond the grid, so hiding it shows a prompt titled "Error" whose text names
    // OcultarColumna.
    lista.OcultarColumna(9, false);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Error"));
}

// An unknown control name such as "NoHay" is accepted without any message. A load with records
// leaves a disabled control as it is. An empty load disables the controls, and a load with records
// enables them.
TEST(ListSettings, DependentControlsFollowTheRecords) {
    FakePrompts prompts;
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    lista.AddControlDependiente(QStringLiteral("NoHay"), 1);
    lista.AddControlDependiente(QStringLiteral("cmd"), 2);
    l.host.cmd(1)->setEnabled(false);
    lista.CargarDatos();
    EXPECT_FALSE(l.host.cmd(1)->isEnabled()) << "left as the host set it until the list is empty";
    l.dbs.fillDeclarants(0);
    lista.CargarDatos();
    EXPECT_FALSE(l.host.cmd(2)->isEnabled());
    EXPECT_FALSE(l.host.cmd(11)->isEnabled());
    l.dbs.fillDeclarants(3);
    lista.CargarDatos();
    for (int i : {1, 2, 3, 5, 6, 11})
        EXPECT_TRUE(l.host.cmd(i)->isEnabled()) << i;
    EXPECT_EQ(prompts.messageCount(), 0);
}

// Left edges of the shown toolbar buttons, as the toolbar lays them out.
std::vector<int> buttonLefts(ctrlLista& lista) {
    // The layout is activated first so the buttons' x positions are current. A hidden button gives
    // -1, so three entries always come back in search, sort, print order.
    lista.cmdBuscar()->parentWidget()->layout()->activate();
    std::vector<int> lefts;
    for (QToolButton* b : {lista.cmdBuscar(), lista.cmdOrden(), lista.cmdImprimirLista()})
        lefts.push_back(b->isVisibleTo(&lista) ? b->x() : -1);
    return lefts;
}

// A hidden button leaves its slot empty and the shown ones keep to the right. For example, hiding
// print moves search and sort into slots 1 and 2, and showing search alone puts it in slot 2.
TEST(ListLayout, ToolbarButtonsCloseUpToTheRight) {
    ctrlLista lista;
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    const std::vector<int> slotLefts = buttonLefts(lista); // search, sort, print slotLefts
    ASSERT_LT(slotLefts[0], slotLefts[1]);
    ASSERT_LT(slotLefts[1], slotLefts[2]);
    struct Case {
        bool search, sort, print;
        std::vector<int> slot; // slot of each button, -1 hidden
    };
    const Case cases[] = {
        {true, true, true, {0, 1, 2}},     {true, true, false, {1, 2, -1}}, {true, false, true, {1, -1, 2}},
        {true, false, false, {2, -1, -1}}, {false, true, true, {-1, 1, 2}},
    };
    for (const Case& c : cases) {
        lista.setVisibleBuscar(c.search);
        lista.setVisibleOrdenar(c.sort);
        lista.setVisibleImprimir(c.print);
        const std::vector<int> lefts = buttonLefts(lista);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(lefts[b], c.slot[b] < 0 ? -1 : slotLefts[c.slot[b]])
                << c.search << c.sort << c.print << b;
    }

    // With all three buttons hidden, the toolbar row is hidden and the grid moves up. Showing any
    // one button brings the row back and returns the grid to its earlier top.
    const int gridTop = lista.grdLista()->y();
    lista.setVisibleBuscar(false);
    lista.setVisibleOrdenar(false);
    lista.setVisibleImprimir(false);
    lista.layout()->activate();
    EXPECT_FALSE(lista.cmdBuscar()->parentWidget()->isVisible()) << "no buttons, no toolbar row";
    EXPECT_LT(lista.grdLista()->y(), gridTop);
    lista.setVisibleOrdenar(true);
    lista.layout()->activate();
    EXPECT_TRUE(lista.cmdBuscar()->parentWidget()->isVisible());
    EXPECT_EQ(lista.grdLista()->y(), gridTop);
}

// Showing the strip and hiding the count frame leave the grid's height unchanged, so a page down
// still moves the top row to 13.
TEST(ListLayout, StripAndFrameDoNotChangeThePage) {
    DeclarantList l(100);
    ctrlLista& lista = *l.lista;
    const int height = lista.grdLista()->height();
    lista.setVisibleSel(true);
    lista.layout()->activate();
    EXPECT_TRUE(lista.grdSelec()->isVisible());
    EXPECT_GT(lista.fraNumReg()->y(), lista.grdSelec()->y());
    lista.setVisibleNReg(false);
    EXPECT_FALSE(lista.fraNumReg()->isVisible());
    EXPECT_EQ(lista.grdLista()->height(), height);
    l.key(Qt::Key_PageDown);
    EXPECT_EQ(l.top(), 13);
    // The strip shows the selected row.
    EXPECT_EQ(lista.grdSelec()->item(0, 0)->text(), QStringLiteral("13"));
    EXPECT_EQ(lista.grdSelec()->item(0, 1)->text(), nifOf(13));

    // The count stands 50 twips after its caption.
    lista.setVisibleNReg(true);
    lista.setStrNumRegistros(QStringLiteral("Registros:"));
    lista.fraNumReg()->layout()->activate();
    const QLabel* caption = lista.lblNReg(0);
    EXPECT_EQ(lista.strNumRegistros(), QStringLiteral("Registros:"));
    // The gap from the caption's right edge to the count label equals 50 twips converted at the
    // horizontal DPI.
    EXPECT_EQ(lista.lblNReg(1)->x() - (caption->x() + caption->width()),
              twipsToPixels(50, lista.logicalDpiX()));
}

// The ANCHA column set is wider than WidthLista, so a horizontal bar appears. The page still ends
// on row 12, and 100 records minus the 13 rows shown (0 to 12) gives the vertical maximum of 87.
TEST(ListLayout, WideColumnsGetAHorizontalBarThatTheStripFollows) {
    FakePrompts prompts;
    DeclarantList l(100, QStringLiteral("C"), QStringLiteral("ANCHA"));
    ctrlLista& lista = *l.lista;
    lista.setVisibleSel(true);
    QCoreApplication::processEvents();
    EXPECT_GT(lista.lngAnchoTotal(), lista.WidthLista());
    EXPECT_TRUE(lista.grdLista()->horizontalScrollBar()->isVisible());
    const QTableView* v = lista.grdLista();
    EXPECT_EQ(v->rowAt(v->viewport()->height() - 1), 12) << "the bar takes no row of the page";
    EXPECT_EQ(lista.scbLista()->maximum(), 87);

    QSignalSpy hscroll(&lista, &ctrlLista::HScroll);
    // Assigning LeftCol from code scrolls both grids together without emitting HScroll.
    lista.setLeftCol(2);
    EXPECT_EQ(hscroll.count(), 0);
    EXPECT_EQ(lista.LeftCol(), 2);
    EXPECT_GT(lista.grdLista()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(lista.grdSelec()->horizontalScrollBar()->value(),
              lista.grdLista()->horizontalScrollBar()->value());
    // Moving the list grid's bar directly emits HScroll once, and the strip follows to the same
    // value.
    lista.grdLista()->horizontalScrollBar()->setValue(10);
    EXPECT_EQ(hscroll.count(), 1);
    EXPECT_EQ(lista.grdSelec()->horizontalScrollBar()->value(), 10);
    EXPECT_EQ(prompts.messageCount(), 0);
}

} // namespace
