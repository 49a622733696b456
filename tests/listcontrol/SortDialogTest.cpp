// The sort dialog on its own: loading, the move buttons and the direction
// menu, the marks, the drop rules and Aceptar / Cancelar.
#include "ListFixture.h"

#include "listcontrol/frmListaOrdenar.h"

#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Columns of the test list "ORDENAR": 1 NIF "NIF", 2 NOMBRE_DESDE "NIF
// representante", 3 NOMBRE "Nombre", 4 SIT_TRIB_CAS and 5 SIT_TRIB_EUS both
// "Situación", 6 NOMBRE_HASTA without a caption.
enum { kNif = 1, kNifRep = 2, kNombre = 3, kSitCas = 4, kSitEus = 5, kSinTitulo = 6 };

// Builds an order as the dialog reads it: one Collection per pair, holding CAMPO and TIPO_ORDEN
// under those keys, appended without keys in the given order.
CollectionPtr order(std::initializer_list<std::pair<const char*, const char*>> items) {
    auto o = std::make_shared<Collection>();
    for (const auto& [campo, tipo] : items) {
        auto item = std::make_shared<Collection>();
        item->add(Value(QString::fromUtf8(campo)), QStringLiteral("CAMPO"));
        item->add(Value(QString::fromUtf8(tipo)), QStringLiteral("TIPO_ORDEN"));
        o->add(Value(item));
    }
    return o;
}

// Writes an order back as "CAMPO TIPO" items joined by commas, so the test can compare what the
// dialog left in the collection.
QString orderText(const CollectionPtr& o) {
    QStringList items;
    for (const auto& e : o->entries()) {
        const auto item = e->value.as<Collection>();
        items << item->text(QStringLiteral("CAMPO")) + QLatin1Char(' ') +
                     item->text(QStringLiteral("TIPO_ORDEN"));
    }
    return items.join(QLatin1Char(','));
}

// Members are built in declaration order. dbs must exist before lista uses it, and lista before
// the dialog is given its definition.
struct SortDialog {
    ListDatabases dbs;
    ctrlLista lista;
    frmListaOrdenar d;

    // Each shown column's caption is offered under the key K_<column>. A handed order is marked as
    // established, so Form_Load places its fields in the sort list.
    explicit SortDialog(std::initializer_list<int> shown = {kNif, kNifRep, kNombre, kSitCas, kSitEus,
                                                            kSinTitulo},
                        const CollectionPtr& handed = nullptr) {
        // The read database must be set before ConfigurarLista loads the "ORDENAR" definition that
        // the dialog and the captions come from.
        lista.setBDRead(dbs.ref.shared());
        lista.ConfigurarLista(QStringLiteral("ORDENAR"));
        d.colDefinicion = lista.Definicion();
        // As the list hands them over: the shown columns' captions keyed by column.
        for (int c : shown)
            d.CamposOrdenables->add(Value(lista.Definicion()->objectAt<clsControlLista>(c)->strEtiqueta()),
                                    QStringLiteral("K_%1").arg(c));
        if (handed) {
            d.Orden = handed;
            d.booOrdenEstablecido = true;
        }
        // Runs last, once captions, definition and order are in place, since loading fills both
        // lists from them.
        d.Form_Load();
    }

    static QStringList texts(const QTreeWidget* list) {
        QStringList t;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            t << list->topLevelItem(i)->text(0);
        return t;
    }
    // Encodes the sort list as definition:mark pairs in list order. The round trips show mark 1
    // written as ASC and mark 2 as DESC, so "2:2 3:1" means column 2 descending, then column 3
    // ascending.
    QString orden() const {
        QStringList t;
        for (int i = 0; i < d.lvOrden->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = d.lvOrden->topLevelItem(i);
            t << QStringLiteral("%1:%2").arg(frmListaOrdenar::definicion(it)).arg(frmListaOrdenar::marca(it));
        }
        return t.join(QLatin1Char(' '));
    }
    // Finds a list's item by its column definition, or nullptr when that column is in the other
    // list or not offered.
    QTreeWidgetItem* item(QTreeWidget* list, int definition) const {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (frmListaOrdenar::definicion(list->topLevelItem(i)) == definition)
                return list->topLevelItem(i);
        return nullptr;
    }
    // Counts selected items across both lists, so zero means nothing is selected anywhere.
    int selected() const { return d.lvCampos->selectedItems().size() + d.lvOrden->selectedItems().size(); }
};

// FakePrompts records the dialog's message boxes and menus. Loading must show none.
TEST(SortDialog, LoadingWithoutAnOrder) {
    FakePrompts prompts;
    SortDialog s;
    EXPECT_EQ(s.d.windowTitle(), QStringLiteral("Ordenar por ..."));
    EXPECT_EQ(s.d.lblOrdenar[0]->text(), QStringLiteral("Campos Disponibles"));
    EXPECT_EQ(s.d.lblOrdenar[1]->text(), QStringLiteral("Campos por los que se ordenará la lista"));
    EXPECT_EQ(s.d.lvCampos->headerItem()->text(0), QStringLiteral("Nombre"));
    EXPECT_EQ(s.d.cmdOrdenar[0]->text(), QStringLiteral("&Aceptar"));
    // Every shown column with a caption, sorted; two columns of one caption stay two.
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos),
              QStringList({"NIF", "NIF representante", "Nombre", "Situación", "Situación"}));
    EXPECT_EQ(s.d.lvOrden->topLevelItemCount(), 0);

    // Columns not handed over are not offered at all.
    SortDialog hidden({kNif, kNombre});
    EXPECT_EQ(SortDialog::texts(hidden.d.lvCampos), QStringList({"NIF", "Nombre"}));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(SortDialog, LoadingWithAnOrder) {
    FakePrompts prompts;
    // A caption that begins another, a direction neither ASC nor DESC, the
    // second of two equal captions, and a field whose column is hidden.
    SortDialog s(
        {kNif, kNifRep, kNombre, kSitEus},
        order(
            {{"NOMBRE_DESDE", "DESC"}, {"NOMBRE", "XYZ"}, {"SIT_TRIB_EUS", "ASC"}, {"SIT_TRIB_CAS", "ASC"}}));
    // NOMBRE_DESDE keeps DESC as mark 2, the unknown XYZ falls to mark 1, SIT_TRIB_EUS maps to
    // column 5, not 4, and hidden SIT_TRIB_CAS is dropped. Only NIF stays available.
    EXPECT_EQ(SortDialog::texts(s.d.lvOrden), QStringList({"NIF representante", "Nombre", "Situación"}));
    EXPECT_EQ(s.orden(), QStringLiteral("2:2 3:1 5:1"));
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos), QStringList({"NIF"}));

    // Accepting rewrites the same collection object: the dropped field is gone and XYZ comes back
    // as ASC.
    const CollectionPtr handed = s.d.Orden;
    s.d.cmdOrdenar[0]->click();
    EXPECT_TRUE(s.d.booAceptar);
    EXPECT_EQ(s.d.Orden, handed) << "refilled in place";
    EXPECT_EQ(orderText(handed), QStringLiteral("NOMBRE_DESDE DESC,NOMBRE ASC,SIT_TRIB_EUS ASC"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(SortDialog, CancelLeavesTheOrderAsItWas) {
    FakePrompts prompts;
    SortDialog s({kNif, kNombre}, order({{"NOMBRE", "DESC"}}));
    // cmdOrden_Click(3) returns every sort field to the available list. Cancelling afterwards must
    // leave the handed order untouched.
    s.d.cmdOrden_Click(3);
    s.d.cmdOrdenar[1]->click();
    EXPECT_FALSE(s.d.booAceptar);
    EXPECT_EQ(orderText(s.d.Orden), QStringLiteral("NOMBRE DESC"));
    // Closing the window counts as Cancel: booAceptar stays false and the result is Rejected.
    s.d.show();
    s.d.close();
    EXPECT_FALSE(s.d.booAceptar);
    EXPECT_EQ(s.d.result(), QDialog::Rejected);
}

// Accepting an empty sort list empties the handed collection. With no handed order, accepting
// creates an empty one instead of leaving Orden null.
TEST(SortDialog, AnEmptySortListIsAnEmptyOrder) {
    FakePrompts prompts;
    SortDialog s({kNif, kNombre}, order({{"NOMBRE", "DESC"}}));
    const CollectionPtr handed = s.d.Orden;
    s.d.cmdOrden_Click(3);
    s.d.cmdOrdenar_Click(0);
    EXPECT_TRUE(s.d.booAceptar);
    EXPECT_EQ(handed->count(), 0);

    SortDialog fresh;
    fresh.d.cmdOrdenar_Click(0);
    EXPECT_TRUE(fresh.d.booAceptar);
    ASSERT_TRUE(fresh.d.Orden);
    EXPECT_EQ(fresh.d.Orden->count(), 0);
}

TEST(SortDialog, MoveButtonsAndTheDirectionMenu) {
    FakePrompts prompts;
    SortDialog s({kNif, kNombre, kSitCas});

    // No direction chosen yet: nothing moves.
    prompts.expectMenu(QStringLiteral("Ascendente"), -1);
    s.d.cmdOrden[0]->click();
    EXPECT_EQ(s.d.lvOrden->topLevelItemCount(), 0);
    EXPECT_EQ(s.d.intTipoOrdenMenu(), frmListaOrdenar::kSinMarca);

    // Answered 2, every available field moves in list order (1, 3, 4), each with the descending
    // mark, and the available list ends empty.
    prompts.expectMenu(QStringLiteral("Descendente"), 2);
    s.d.cmdOrden[0]->click();
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 3:2 4:2")) << "top to bottom, descending";
    EXPECT_EQ(s.d.lvCampos->topLevelItemCount(), 0);

    // cmdOrden[2] returns only the selected sort field and leaves no selection in either list.
    s.item(s.d.lvOrden, kNombre)->setSelected(true);
    s.d.cmdOrden[2]->click();
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 4:2"));
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos), QStringList({"Nombre"}));
    EXPECT_EQ(s.selected(), 0);

    // Without a selection the single arrows do nothing and ask nothing.
    s.d.cmdOrden[1]->click();
    s.d.cmdOrden[2]->click();
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 4:2"));

    // The direction chosen once stays for the dialog's life.
    s.item(s.d.lvCampos, kNombre)->setSelected(true);
    // Although the prepared answer is -1, Nombre is appended with the descending mark chosen
    // earlier.
    prompts.expectMenu(QStringLiteral("Ascendente"), -1);
    s.d.cmdOrden[1]->click();
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 4:2 3:2"));

    // Returning everything restores caption order and clears every mark to kSinMarca.
    s.d.cmdOrden[3]->click();
    EXPECT_EQ(s.d.lvOrden->topLevelItemCount(), 0);
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos), QStringList({"NIF", "Nombre", "Situación"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frmListaOrdenar::marca(s.d.lvCampos->topLevelItem(i)), frmListaOrdenar::kSinMarca);
    EXPECT_EQ(prompts.calls().size(), 3u);
}

TEST(SortDialog, MarksByMenuAndDoubleClick) {
    FakePrompts prompts;
    SortDialog s({kNif, kNombre, kSitCas},
                 order({{"NIF", "ASC"}, {"NOMBRE", "DESC"}, {"SIT_TRIB_CAS", "ASC"}}));
    s.d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.d));
    QWidget* vp = s.d.lvOrden->viewport();
    // A point just above the bottom edge of the viewport, below the three items, so no item sits
    // there.
    const QPoint empty(vp->width() / 2, vp->height() - 2);

    // The right button where no item is selects nothing: no menu.
    QTest::mouseClick(vp, Qt::RightButton, {}, empty);
    EXPECT_EQ(prompts.calls().size(), 0u);

    const QPoint first = s.d.lvOrden->visualItemRect(s.d.lvOrden->topLevelItem(0)).center();
    // A right click on an item selects it and opens the direction menu. Answer 2 turns column 1
    // from ascending to descending.
    prompts.expectMenu(QStringLiteral("Descendente"), 2);
    QTest::mouseClick(vp, Qt::RightButton, {}, first);
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 3:2 4:1"));

    // Double click swaps the marks of the selected items.
    s.d.lvOrden->clearSelection();
    s.item(s.d.lvOrden, kNombre)->setSelected(true);
    s.item(s.d.lvOrden, kSitCas)->setSelected(true);
    // Each selected item's mark flips: column 3 goes descending to ascending, column 4 the other
    // way. The real double click on the first item then flips only column 1 back.
    s.d.lvOrden_DblClick();
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 3:1 4:2"));
    QTest::mouseClick(vp, Qt::LeftButton, {}, first);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, first);
    EXPECT_EQ(s.orden(), QStringLiteral("1:1 3:1 4:2"));

    // A selection lives in one list at a time.
    ASSERT_GT(s.d.lvOrden->selectedItems().size(), 0);
    s.d.cmdOrden_Click(3);
    ASSERT_GT(s.d.lvCampos->topLevelItemCount(), 0);
    s.d.lvOrden->clearSelection();
    prompts.expectMenu(QStringLiteral("Ascendente"), 0);
    s.item(s.d.lvCampos, kNif)->setSelected(true);
    s.d.cmdOrden_Click(1);
    s.item(s.d.lvOrden, kNif)->setSelected(true);
    // A click on an available item clears the sort list's selection and selects only that item.
    QTest::mouseClick(s.d.lvCampos->viewport(), Qt::LeftButton, {},
                      s.d.lvCampos->visualItemRect(s.d.lvCampos->topLevelItem(0)).center());
    EXPECT_TRUE(s.d.lvOrden->selectedItems().isEmpty());
    EXPECT_EQ(s.d.lvCampos->selectedItems().size(), 1);
}

TEST(SortDialog, DropRules) {
    FakePrompts prompts;
    SortDialog s({kNif, kNifRep, kNombre, kSitCas}, order({{"NIF", "DESC"}, {"NOMBRE_DESDE", "ASC"}}));
    using F = frmListaOrdenar;

    // An available field dropped on the sort list is appended ascending.
    s.d.SoltarEnOrden(F::kListaCampos, kNombre, nullptr);
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 2:1 3:1"));
    // The third dropped on the first: third, first, second, marks kept.
    s.d.SoltarEnOrden(F::kListaOrden, kNombre, s.d.lvOrden->topLevelItem(0));
    EXPECT_EQ(s.orden(), QStringLiteral("3:1 1:2 2:1"));
    s.d.SoltarEnOrden(F::kListaOrden, kNombre, s.d.lvOrden->topLevelItem(2));
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 2:1 3:1"));
    // Dropped where no item is, a sort field stays where it was.
    s.d.SoltarEnOrden(F::kListaOrden, kNif, nullptr);
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 2:1 3:1"));
    // Back to the available fields; an available field dropped there changes nothing.
    s.d.SoltarEnCampos(F::kListaOrden, kNifRep);
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 3:1"));
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos), QStringList({"NIF representante", "Situación"}));
    s.d.SoltarEnCampos(F::kListaCampos, kSitCas);
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos), QStringList({"NIF representante", "Situación"}));
}

// A drag entering a list's viewport, moving to a point and dropping there,
// as the window system delivers it. True when the drop was taken.
bool dropOn(QWidget* viewport, const QPoint& at, QMimeData* data) {
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    // sendEvent delivers each event before returning, and the events do not take ownership of the
    // mime data, so it is deleted here once the drop is over.
    delete data;
    // A drop counts only when both the entry and the drop itself were accepted.
    return enter.isAccepted() && drop.isAccepted();
}

TEST(SortDialog, DropEventsOnTheSortList) {
    FakePrompts prompts;
    SortDialog s({kNif, kNombre}, order({{"NIF", "DESC"}}));
    s.d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.d));
    QWidget* vp = s.d.lvOrden->viewport();
    // datosArrastre builds the mime data the list uses for an item's drag. Dropped below the last
    // sort item, Nombre is appended ascending and leaves the available list.
    EXPECT_TRUE(dropOn(vp, QPoint(vp->width() / 2, vp->height() - 2),
                       s.d.lvCampos->datosArrastre(s.item(s.d.lvCampos, kNombre))));
    EXPECT_EQ(s.orden(), QStringLiteral("1:2 3:1"));
    EXPECT_EQ(s.d.lvCampos->topLevelItemCount(), 0);

    // Within the sort list, onto the first item.
    EXPECT_TRUE(dropOn(vp, s.d.lvOrden->visualItemRect(s.d.lvOrden->topLevelItem(0)).center(),
                       s.d.lvOrden->datosArrastre(s.item(s.d.lvOrden, kNombre))));
    EXPECT_EQ(s.orden(), QStringLiteral("3:1 1:2"));

    // Other data is refused.
    auto* text = new QMimeData;
    text->setText(QStringLiteral("NIF"));
    EXPECT_FALSE(dropOn(s.d.lvCampos->viewport(), QPoint(5, 5), text));
    EXPECT_EQ(s.orden(), QStringLiteral("3:1 1:2"));
}

TEST(SortDialog, TheHeaderOfTheAvailableFieldsTurnsTheirSortRound) {
    FakePrompts prompts;
    SortDialog s({kNif, kNombre, kSitCas});
    s.d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.d));
    QHeaderView* header = s.d.lvCampos->header();
    const QPoint section(header->sectionViewportPosition(0) + 10, header->height() / 2);
    // The first click on the caption header sorts the available fields descending and the second
    // turns them back ascending. The sort list's header is not clickable, so its order is only
    // changed by moves and drops.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos), QStringList({"Situación", "Nombre", "NIF"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(SortDialog::texts(s.d.lvCampos), QStringList({"NIF", "Nombre", "Situación"}));
    EXPECT_FALSE(s.d.lvOrden->header()->sectionsClickable());
}

} // namespace
