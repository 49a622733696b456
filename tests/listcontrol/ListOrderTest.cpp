// The sort order: what the INI file stores, the host's default, the round
// trip through the sort dialog, and the order the rows come in.
#include "ListFixture.h"

#include "library/IniFile.h"
#include "listcontrol/frmListaOrdenar.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The INI section that holds this list's stored order: "CONF_" plus the list's name.
const QString kSection = QStringLiteral("CONF_LST01_ITEM");

QString orderText(const CollectionPtr& order) {
    if (!order) return QStringLiteral("<none>");
    QStringList items;
    for (const auto& e : order->entries()) {
        const auto item = e->value.as<Collection>();
        items << item->text(QStringLiteral("CAMPO")) + QLatin1Char(' ') +
                     item->text(QStringLiteral("TIPO_ORDEN"));
    }
    return items.join(QLatin1Char(','));
}

// Returns "<missing>" when the key is absent, so an absent key is told apart from a blank one.
QString iniValue(const DeclarantList& l, const QString& key, const QString& section = kSection) {
    return IniFile::read(l.dbs.ini(), section, key, QStringLiteral("<missing>"));
}

// Each case gives the INI text written before the list opens and the order the list ends up with.
// The fixture's own default is NOMBRE ascending.
TEST(ListOrder, WhatTheIniFileStoresAndTheHostsDefault) {
    struct Case {
        const char* name;
        QByteArray ini;
        QString order;
    };
    // A [CONFIGURACIONLISTAS] entry for the list blocks the default, whatever the key's case.
    // NUMEROCAMPOS is read by its leading number: " 1x" counts 1, "dos" gives an empty order, and
    // 0 or 99999 leave the default in force.
    const Case cases[] = {
        {"no stored order", "", "NOMBRE ASC"},
        {"no stored order, default blocked", "[CONFIGURACIONLISTAS]\r\nLST01_ITEM=X\r\n", "<none>"},
        {"a stored order wins over the default",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=2\r\nCAMPO_1=NOMBRE\r\nORDEN_1=DESC\r\nCAMPO_2=NIF\r\nORDEN_2="
         "ASC\r\n",
         "NOMBRE DESC,NIF ASC"},
        {"a stored order also wins where the default is blocked",
         "[CONFIGURACIONLISTAS]\r\nlst01_item=1\r\n[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=1\r\nCAMPO_1=NIF\r\n",
         "NIF ASC"},
        {"a blank field is skipped",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=3\r\nCAMPO_1=NIF\r\nORDEN_1=DESC\r\nCAMPO_2=\r\nCAMPO_3="
         "NOMBRE\r\n"
         "ORDEN_3=ASC\r\n",
         "NIF DESC,NOMBRE ASC"},
        {"a blank direction is ascending",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=1\r\nCAMPO_1=NIF\r\nORDEN_1=\r\n", "NIF ASC"},
        {"a count without a number is an empty order",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=dos\r\nCAMPO_1=NIF\r\n", ""},
        {"the count's leading number",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS= 1x\r\nCAMPO_1=NIF\r\nCAMPO_2=NOMBRE\r\n", "NIF ASC"},
        {"names and directions in any case",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=1\r\nCAMPO_1=nif\r\nORDEN_1=desc\r\n", "NIF DESC"},
        {"zero means no stored order", "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=0\r\nCAMPO_1=NIF\r\n",
         "NOMBRE ASC"},
        // Anything else the list cannot sort by leaves the default in force.
        {"a field the list lacks",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=2\r\nCAMPO_1=NIF\r\nCAMPO_2=BORRADO\r\n", "NOMBRE ASC"},
        {"text that would change the query",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=1\r\nCAMPO_1=NOMBRE; DROP TABLE LST01\r\n", "NOMBRE ASC"},
        {"a direction other than the two",
         "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=1\r\nCAMPO_1=NIF\r\nORDEN_1=ABAJO\r\n", "NOMBRE ASC"},
        {"a count beyond 16 bits", "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=99999\r\nCAMPO_1=NIF\r\n",
         "NOMBRE ASC"},
    };
    // Each case loads all 30 records whatever the file holds, and shows no message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompts prompts;
        DeclarantList l(30, QStringLiteral("C"), QStringLiteral("LST01_ITEM"), c.ini);
        EXPECT_EQ(orderText(l.lista->Orden()), c.order);
        EXPECT_EQ(l.lista->lngNumRegistros(), 30) << "the list loads whatever the file holds";
        EXPECT_EQ(prompts.messageCount(), 0);
    }
}

// A stored NIF DESC puts record 30 first. Rewriting ORDEN_1 to ASC and reloading puts record 1
// first.
TEST(ListOrder, TheListComesInTheStoredOrder) {
    FakePrompts prompts;
    DeclarantList l(30, QStringLiteral("C"), QStringLiteral("LST01_ITEM"),
                    "[CONF_LST01_ITEM]\r\nNUMEROCAMPOS=1\r\nCAMPO_1=NIF\r\nORDEN_1=DESC\r\n");
    EXPECT_EQ(l.lista->TextMatrix(1, 1), nifOf(30));
    // The file is read at every load.
    IniFile::write(l.dbs.ini(), kSection, QStringLiteral("ORDEN_1"), QStringLiteral("ASC"));
    l.lista->CargarDatos();
    EXPECT_EQ(l.lista->TextMatrix(1, 1), nifOf(1));
    EXPECT_EQ(prompts.messageCount(), 0);
}

// With no INI file set, booEstablecerOrden returns false and raises an exclamation box titled
// CtrlLista. CargarDatos raises the same text again, yet still loads the 5 records.
TEST(ListOrder, WithoutAnIniFileTheHostIsToldAndTheListLoadsUnsorted) {
    FakePrompts prompts;
    ListDatabases dbs;
    dbs.fillDeclarants(5);
    ctrlLista lista;
    lista.setBDRead(dbs.ref.shared());
    lista.setBDWrite(dbs.user.shared());
    lista.ConfigurarLista(QStringLiteral("LST01_ITEM"));
    prompts.expectMessage(QStringLiteral("Debe indicar primero el Fichero INI del programa."));
    EXPECT_FALSE(lista.booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr));
    EXPECT_EQ(prompts.last().title, QStringLiteral("CtrlLista"));
    EXPECT_EQ(prompts.last().style, Msg::Exclamation);
    prompts.expectMessage(QStringLiteral("Debe indicar primero el Fichero INI del programa."));
    lista.CargarDatos();
    EXPECT_EQ(lista.lngNumRegistros(), 5);
    EXPECT_EQ(prompts.messageCount(), 2);
}

// Handing in the list's current order appends NIF DESC after the default NOMBRE ASC.
TEST(ListOrder, TheDefaultIsAppendedToTheOrderHandedIn) {
    FakePrompts prompts;
    DeclarantList l(3);
    const CollectionPtr order = l.lista->Orden();
    EXPECT_TRUE(l.lista->booEstablecerOrden(QStringLiteral("NIF"), order, QStringLiteral("DESC")));
    EXPECT_EQ(orderText(l.lista->Orden()), QStringLiteral("NOMBRE ASC,NIF DESC"));
    EXPECT_EQ(iniValue(l, QStringLiteral("NUMEROCAMPOS")), QStringLiteral("<missing>"))
        << "nothing is written before the sort button is pressed";
}

// ---- The sort button

// Presses the sort button and acts on the dialog while it is open.
void withSortDialog(ctrlLista& lista, const std::function<void(frmListaOrdenar&)>& act) {
    // The click runs the dialog's own event loop, and ran is checked after the click returns, so
    // the zero-delay timer has to fire while the dialog is open. The lambda rejects the dialog if
    // it is still visible, so the click can return.
    bool ran = false;
    QTimer::singleShot(0, &lista, [&] {
        frmListaOrdenar* d = lista.findChild<frmListaOrdenar*>();
        if (!d) return;
        ran = true;
        act(*d);
        if (d->isVisible()) d->reject();
    });
    lista.cmdOrden()->click();
    EXPECT_TRUE(ran);
}

// Returns the first top-level item whose first column matches the text, or null if none does.
QTreeWidgetItem* itemNamed(QTreeWidget* list, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text) return list->topLevelItem(i);
    return nullptr;
}

// Four Downs select record 5. The dialog's order is changed and then cancelled.
TEST(ListOrderButton, CancelWritesNothingAndKeepsTheList) {
    FakePrompts prompts;
    DeclarantList l(100);
    for (int i = 0; i < 4; ++i)
        l.key(Qt::Key_Down);
    QSignalSpy reloads(l.lista.get(), &ctrlLista::VScroll);
    withSortDialog(*l.lista, [&](frmListaOrdenar& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ordenar por ..."));
        ASSERT_EQ(d.lvOrden->topLevelItemCount(), 1);
        EXPECT_EQ(d.lvOrden->topLevelItem(0)->text(0), QStringLiteral("Apellidos y nombre o razón social"));
        // Lists whose content fits show no scroll bar.
        for (QTreeWidget* lista :
             {static_cast<QTreeWidget*>(d.lvCampos), static_cast<QTreeWidget*>(d.lvOrden)}) {
            EXPECT_FALSE(lista->horizontalScrollBar()->isVisible()) << lista->objectName().toStdString();
            EXPECT_FALSE(lista->verticalScrollBar()->isVisible()) << lista->objectName().toStdString();
        }
        // cmdOrden_Click(3) is the step that leaves an empty order in the other tests, followed by
        // the second cmdOrdenar button.
        d.cmdOrden_Click(3);
        d.cmdOrdenar[1]->click();
    });
    // After the cancel no INI file exists, no reload happened, and both the selection and the
    // order are unchanged.
    EXPECT_FALSE(QFile::exists(l.dbs.ini()));
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(l.selectedNif(), nifOf(5));
    EXPECT_EQ(orderText(l.lista->Orden()), QStringLiteral("NOMBRE ASC"));

    // Once the button has been pressed, every order set is kept in the file.
    EXPECT_TRUE(l.lista->booEstablecerOrden(QStringLiteral("NIF"), nullptr));
    EXPECT_EQ(iniValue(l, QStringLiteral("NUMEROCAMPOS")), QStringLiteral("1"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListOrderButton, AcceptStoresTheOrderAndKeepsTheSelectedRecord) {
    FakePrompts prompts;
    DeclarantList l(100);
    for (int i = 0; i < 4; ++i)
        l.key(Qt::Key_Down);
    // The prompt stub is primed to answer the direction menu with its descending choice.
    prompts.expectMenu(QStringLiteral("Descendente"), 2);
    withSortDialog(*l.lista, [&](frmListaOrdenar& d) {
        // The order is emptied, NIF is added and the dialog is accepted. The file gets NIF DESC.
        d.cmdOrden_Click(3);
        itemNamed(d.lvCampos, QStringLiteral("NIF"))->setSelected(true);
        d.cmdOrden[1]->click();
        ASSERT_EQ(d.lvOrden->topLevelItemCount(), 1);
        d.cmdOrdenar[0]->click();
        EXPECT_TRUE(d.booAceptar);
    });
    EXPECT_EQ(iniValue(l, QStringLiteral("NUMEROCAMPOS")), QStringLiteral("1"));
    EXPECT_EQ(iniValue(l, QStringLiteral("CAMPO_1")), QStringLiteral("NIF"));
    EXPECT_EQ(iniValue(l, QStringLiteral("ORDEN_1")), QStringLiteral("DESC"));
    // Record 5 stays selected. Under NIF DESC it sits at row 100 - 5 + 1 = 96.
    EXPECT_EQ(l.selectedNif(), nifOf(5));
    EXPECT_EQ(l.lista->FilaSeleccionada(), 96);
    EXPECT_EQ(l.lista->lngNumRegistros(), 100);

    // Two fields, then one: the count bounds what is read, the old keys stay.
    prompts.expectMenu(QStringLiteral("Ascendente"), 0);
    // The reopened dialog shows NIF marked descending, and NOMBRE is added after it in ascending
    // order.
    withSortDialog(*l.lista, [&](frmListaOrdenar& d) {
        ASSERT_EQ(d.lvOrden->topLevelItemCount(), 1);
        EXPECT_EQ(frmListaOrdenar::marca(d.lvOrden->topLevelItem(0)), frmListaOrdenar::kDescendente);
        itemNamed(d.lvCampos, QStringLiteral("Apellidos y nombre o razón social"))->setSelected(true);
        d.cmdOrden_Click(1);
        d.cmdOrdenar_Click(0);
    });
    EXPECT_EQ(orderText(l.lista->Orden()), QStringLiteral("NIF DESC,NOMBRE ASC"));
    // Removing the first entry leaves NOMBRE ASC. NUMEROCAMPOS becomes 1, while CAMPO_2 keeps an
    // older value that the count keeps from being read. Record 5 is back at row 5.
    withSortDialog(*l.lista, [&](frmListaOrdenar& d) {
        d.lvOrden->topLevelItem(0)->setSelected(true);
        d.cmdOrden_Click(2);
        d.cmdOrdenar_Click(0);
    });
    EXPECT_EQ(iniValue(l, QStringLiteral("NUMEROCAMPOS")), QStringLiteral("1"));
    EXPECT_EQ(iniValue(l, QStringLiteral("CAMPO_1")), QStringLiteral("NOMBRE"));
    EXPECT_EQ(iniValue(l, QStringLiteral("CAMPO_2")), QStringLiteral("NOMBRE"));
    EXPECT_EQ(orderText(l.lista->Orden()), QStringLiteral("NOMBRE ASC"));
    EXPECT_EQ(l.selectedNif(), nifOf(5));
    EXPECT_EQ(l.lista->FilaSeleccionada(), 5);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// End selects record 20. Accepting an empty order writes NUMEROCAMPOS 0, and the list keeps an
// order with no entries and stays on record 20.
TEST(ListOrderButton, AnEmptyOrderIsStoredAsZero) {
    FakePrompts prompts;
    DeclarantList l(20);
    l.key(Qt::Key_End);
    withSortDialog(*l.lista, [&](frmListaOrdenar& d) {
        d.cmdOrden_Click(3);
        d.cmdOrdenar_Click(0);
    });
    EXPECT_EQ(iniValue(l, QStringLiteral("NUMEROCAMPOS")), QStringLiteral("0"));
    const CollectionPtr order = l.lista->Orden();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->count(), 0) << "the accepted empty order, without ORDER BY";
    EXPECT_EQ(l.selectedNif(), nifOf(20));

    // The next list of that name starts again from the host's default.
    ctrlLista next;
    // A new list reads the same file. Its 0 counts as no stored order, so the NIF DESC default
    // handed in is used.
    next.setBDRead(l.dbs.ref.shared());
    next.setBDWrite(l.dbs.user.shared());
    next.ConfigurarLista(QStringLiteral("LST01_ITEM"));
    next.setFicheroINI(l.dbs.ini());
    EXPECT_TRUE(next.booEstablecerOrden(QStringLiteral("NIF"), nullptr, QStringLiteral("DESC")));
    EXPECT_EQ(orderText(next.Orden()), QStringLiteral("NIF DESC"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

// ---- The order of the rows

const ListSettings kFourteenRows = declarantSettings();

// A list over the IMPORTES table with a 14-row layout, never shown. Rows are inserted as SQL
// values before the list is configured, and column() reads rows 1 to lngNumRegistros, all of which
// fit on one page here.
struct AmountRows {
    ListDatabases dbs;
    ctrlLista lista{nullptr, &kFourteenRows};
    explicit AmountRows(const QString& rows) {
        dbs.user.db().execScript(QStringLiteral("INSERT INTO IMPORTES VALUES ") + rows + QLatin1Char(';'));
        lista.setBDRead(dbs.ref.shared());
        lista.setBDWrite(dbs.user.shared());
        lista.setFicheroINI(dbs.ini());
        lista.ConfigurarLista(QStringLiteral("IMPORTES"));
    }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 1; r <= lista.lngNumRegistros(); ++r)
            out << lista.TextMatrix(r, c);
        return out;
    }
};

// The expected order ignores case and accents at first (alba, ALBA, Álvarez, árbol) and puts Ñ
// after N (Núñez before Ñandú). Descending order puts Zubiri first.
TEST(ListOrder, NamesSortAsTheyAreReadInSpanish) {
    FakePrompts prompts;
    AmountRows l(QStringLiteral("(1, 'Zubiri', '1', ''), (2, 'Ñandú', '1', ''), (3, 'nadal', '1', ''),"
                                " (4, 'Álvarez', '1', ''), (5, 'alba', '1', ''), (6, 'Núñez', '1', ''),"
                                " (7, 'Nuñez', '1', ''), (8, 'Oscar', '1', ''), (9, 'árbol', '1', ''),"
                                " (10, 'ALBA', '1', '')"));
    l.lista.booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr);
    l.lista.CargarDatos();
    EXPECT_EQ(l.column(2), QStringList({"alba", "ALBA", "Álvarez", "árbol", "nadal", "Nuñez", "Núñez",
                                        "Ñandú", "Oscar", "Zubiri"}));
    l.lista.booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr, QStringLiteral("DESC"));
    l.lista.CargarDatos();
    EXPECT_EQ(l.column(2).first(), QStringLiteral("Zubiri"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

// Amounts stored as text sort by value: NULL first, then -3, 9, 9.75, 10 and 100.5. Plain text
// order would put "10" before "9". Each amount is shown with two decimals.
TEST(ListOrder, AmountsStoredAsTextSortByValue) {
    FakePrompts prompts;
    AmountRows l(QStringLiteral("(1, 'a', '9', '1'), (2, 'b', '10', '1'), (3, 'c', '100.5', '1'),"
                                " (4, 'd', '-3', '1'), (5, 'e', NULL, '1'), (6, 'f', '9.75', '1')"));
    l.lista.booEstablecerOrden(QStringLiteral("IMPORTE"), nullptr);
    l.lista.CargarDatos();
    EXPECT_EQ(l.column(3), QStringList({"", "-3,00", "9,00", "9,75", "10,00", "100,50"}));
    EXPECT_EQ(prompts.messageCount(), 0);
}

} // namespace
