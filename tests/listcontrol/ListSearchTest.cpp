// The list search: the match test, and the dialog driven as the user does.
#include "ListFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(ListSearch, MatchTest) {
    // Each case gives a kind of match: 0 is any part of the field, 1 the whole field and 2 its
    // start, the same order as the dialog's second combo box. The result is text: for kind 0 it is
    // the 1-based position of the first match, or "0"; for kinds 1 and 2 it is "1" or "0". A kind
    // the function does not handle, such as 7, gives "0".
    struct Case {
        QString sought;
        QString value;
        int kind;
        QString result;
    };
    const Case cases[] = {
        // Any part of the field.
        {"garc", "García López", 0, "1"},
        {"LÓPEZ", "garcía lópez", 0, "8"},
        {"cía", "GARCÍA", 0, "4"},
        {"  garc ", "  Pérez García  ", 0, "7"},
        {"xyz", "García", 0, "0"},
        {"garc", "", 0, "0"},
        // The whole field.
        {"garcia", "  GARCIA ", 1, "1"},
        {"garc", "GARCIA", 1, "0"},
        {"", "", 1, "1"},
        // The start of the field.
        {"garc", "García", 2, "1"},
        {"arc", "García", 2, "0"},
        {"pérez", "Pérez García", 2, "1"},
        {"garc", "", 2, "0"},
        {"garc", "García", 7, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sought.toStdString() + " / " + c.value.toStdString());
        QString sought = c.sought;
        QString value = c.value;
        // Worked case: "  garc " becomes "GARC" and "  Pérez García  " becomes "PÉREZ GARCÍA". The
        // match begins at the seventh character, so the result is "7". Because both sides are
        // upper-cased, "LÓPEZ" finds "lópez" at position 8. Under kind 1, two empty texts count as
        // equal.
        EXPECT_EQ(ctrlLista::intBuscarCadena(sought, value, c.kind), c.result);
        // Both texts come back trimmed and upper-cased.
        EXPECT_EQ(sought, c.sought.trimmed().toUpper());
        // Both arguments are non-const references that the function rewrites. The reopened dialog
        // in the next test shows the same trimmed capitals it searched with.
        EXPECT_EQ(value, c.value.trimmed().toUpper());
    }
}

// 100 declarants; 60 and 90 have GARC inside their names (which keep their
// place in the name order), 40 a NIF ending the same as 100's.
struct SearchList : DeclarantList {
    // CargarDatos reloads the list so it shows the altered rows. Record 50 gets different Spanish
    // and Basque situations, so a test can tell which of the two columns was searched. Language
    // "C" gives the Spanish captions and "E" the Basque ones.
    explicit SearchList(const QString& language = QStringLiteral("C")) : DeclarantList(100, language) {
        dbs.user.db().execScript(QStringLiteral(
            "UPDATE LST01 SET NOMBRE = NOMBRE || ' García' WHERE NIF IN ('00000060X', '00000090X');"
            "UPDATE LST01 SET SIT_TRIB_CAS = 'Baja', SIT_TRIB_EUS = 'Bajan' WHERE NIF = '00000050X';"));
        lista->CargarDatos();
    }
    // Clicking the list's search button opens the dialog. frmBuscar() returns it, and returns null
    // once the dialog has been closed.
    frmListaBuscar* open() {
        lista->cmdBuscar()->click();
        return lista->frmBuscar();
    }
    // column indexes the first combo box (here 0 is the NIF, 1 the name, 2 the situation) and kind
    // the second. Button 0 searches from the first record, button 1 goes on to the next match, and
    // button 2 closes the dialog.
    void search(frmListaBuscar* d, const QString& text, int column, int kind, int button = 0) {
        d->txtBuscar->setText(text);
        d->cboBuscar[0]->setCurrentIndex(column);
        d->cboBuscar[1]->setCurrentIndex(kind);
        d->cmdBuscar[button]->click();
    }
};

TEST(ListSearch, TheDialogOpensWithTheLastSearch) {
    FakePrompts prompts;
    SearchList l;
    frmListaBuscar* d = l.open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Buscar"));
    EXPECT_EQ(d->cmdBuscar[0]->text(), QStringLiteral("Buscar P&rimero"));
    EXPECT_EQ(d->Estado, frmListaBuscar::kEsperando);
    EXPECT_EQ(d->txtBuscar->text(), QString());
    EXPECT_FALSE(d->cmdBuscar[0]->isEnabled());
    EXPECT_FALSE(d->cmdBuscar[1]->isEnabled());
    // The shown columns with a label: the Basque situation is hidden in Spanish.
    ASSERT_EQ(d->cboBuscar[0]->count(), 3);
    EXPECT_EQ(d->cboBuscar[0]->itemText(1), QStringLiteral("Apellidos y nombre o razón social"));
    EXPECT_EQ(d->cboBuscar[0]->currentIndex(), 0);
    EXPECT_EQ(d->cboBuscar[1]->count(), 3);
    EXPECT_EQ(d->cboBuscar[1]->itemText(0), QStringLiteral("Cualquier parte del campo"));
    EXPECT_EQ(d->cboBuscar[1]->currentIndex(), 0);
    // Spaces alone count as empty: the buttons are enabled only once the trimmed text has a
    // character.
    d->txtBuscar->setText(QStringLiteral("   "));
    EXPECT_FALSE(d->cmdBuscar[0]->isEnabled());
    d->txtBuscar->setText(QStringLiteral("a"));
    EXPECT_TRUE(d->cmdBuscar[0]->isEnabled());
    EXPECT_TRUE(d->cmdBuscar[1]->isEnabled());

    // No name starts with GARC, so this search finds nothing. The final check shows that a miss
    // raises no prompt.
    l.search(d, QStringLiteral("  garc "), 1, 2);
    d->cmdBuscar[2]->click();
    EXPECT_FALSE(l.lista->frmBuscar());

    // Reopening brings back the text, column and kind of the last search.
    d = l.open();
    EXPECT_EQ(d->txtBuscar->text(), QStringLiteral("GARC")) << "kept trimmed and in capitals";
    EXPECT_EQ(d->cboBuscar[0]->currentIndex(), 1);
    EXPECT_EQ(d->cboBuscar[1]->currentIndex(), 2);
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListSearch, FindsFarAwayShowsItAtTheTopAndGoesOnFromIt) {
    FakePrompts prompts;
    SearchList l;
    frmListaBuscar* d = l.open();
    // Record 60 is the first name containing GARC. It is scrolled to the top row, while the dialog
    // stays open and idle for the next search.
    l.search(d, QStringLiteral("garc"), 1, 0);
    EXPECT_EQ(l.selectedNif(), nifOf(60));
    EXPECT_EQ(l.top(), 60);
    EXPECT_EQ(d->Estado, frmListaBuscar::kEsperando);
    EXPECT_TRUE(d->isVisible());

    // Next match, then a miss that changes nothing, then next still goes on.
    d->cmdBuscar[1]->click();
    EXPECT_EQ(l.selectedNif(), nifOf(90));
    // Record 90 lies below 88, the top of the last page (100 - 13 + 1), so the page stays there
    // after the miss.
    l.search(d, QStringLiteral("no existe"), 1, 0);
    EXPECT_EQ(l.selectedNif(), nifOf(90));
    EXPECT_EQ(l.top(), 88) << "the last page, unchanged";
    // Button 1 starts after the selected record 90, so the first name starting with NOMBRE after
    // it is record 91's.
    l.search(d, QStringLiteral("nombre"), 1, 2, 1);
    EXPECT_EQ(l.selectedNif(), nifOf(91));
    // Button 0 starts again from record 1, so GARC finds 60 again rather than going past 91.
    l.search(d, QStringLiteral("garc"), 1, 0, 0);
    EXPECT_EQ(l.selectedNif(), nifOf(60));

    // The whole field, and the start of the field.
    l.search(d, QStringLiteral("nombre 000070"), 1, 1);
    EXPECT_EQ(l.selectedNif(), nifOf(70));
    l.search(d, QStringLiteral("garc"), 1, 2);
    EXPECT_EQ(l.selectedNif(), nifOf(70)) << "no name starts with GARC";
    // Column 0 is the NIF, and the first NIF starting with 00000012 is record 12's.
    l.search(d, QStringLiteral("00000012"), 0, 2);
    EXPECT_EQ(l.selectedNif(), nifOf(12));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListSearch, TheLastRecordShowsTheLastPage) {
    FakePrompts prompts;
    SearchList l;
    frmListaBuscar* d = l.open();
    // With the match on the last record, the page cannot put it at the top. The top stops at 88,
    // so record 100 sits in row 12, the last of 13, with the scroll bar at its maximum.
    l.search(d, QStringLiteral("000100"), 1, 0);
    EXPECT_EQ(l.selectedNif(), nifOf(100));
    EXPECT_EQ(l.lista->scbLista()->value(), l.lista->scbLista()->maximum());
    EXPECT_EQ(l.top(), 88);
    EXPECT_EQ(l.view()->currentIndex().row(), 100 - l.top());
}

// End selects record 100 first. Finding 60 then shows that Return searches from record 1, like
// button 0, and not onward from the selection.
TEST(ListSearch, EnterSearchesFromTheFirstRecordAndEscapeCloses) {
    FakePrompts prompts;
    SearchList l;
    l.key(Qt::Key_End);
    frmListaBuscar* d = l.open();
    d->cboBuscar[0]->setCurrentIndex(1);
    QTest::keyClicks(d->txtBuscar, QStringLiteral("garc"));
    QTest::keyClick(d->txtBuscar, Qt::Key_Return);
    EXPECT_EQ(l.selectedNif(), nifOf(60));
    EXPECT_TRUE(d->booBuscar);
    // QPointer is used because the dialog may be deleted when it closes. The check accepts either
    // a deleted dialog or a hidden one.
    QPointer<frmListaBuscar> guard(d);
    QTest::keyClick(d->txtBuscar, Qt::Key_Escape);
    EXPECT_FALSE(l.lista->frmBuscar());
    EXPECT_TRUE(!guard || !guard->isVisible());
}

// Basque: both situation columns are headed "Zerga egoera" and the Spanish
// one is hidden; the search goes to the one on view.
TEST(ListSearch, AColumnSharingItsLabelWithAHiddenOneIsTheOneSearched) {
    FakePrompts prompts;
    SearchList l(QStringLiteral("E"));
    frmListaBuscar* d = l.open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Bilatu"));
    ASSERT_EQ(d->cboBuscar[0]->count(), 3);
    // The Basque and Spanish situation columns share one label, and the hidden Spanish column adds
    // no entry, so the count stays 3.
    EXPECT_EQ(d->cboBuscar[0]->itemText(2), QStringLiteral("Zerga egoera"));
    // A whole-field "BAJAN" can match only record 50's Basque value. Its Spanish value is 'Baja',
    // so finding 50 proves the visible column was searched.
    l.search(d, QStringLiteral("bajan"), 2, 1);
    EXPECT_EQ(l.selectedNif(), nifOf(50));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListSearch, AmountsAreSearchedAsTheyReadWithADecimalComma) {
    FakePrompts prompts;
    ListDatabases dbs;
    // Each row holds an ID, a name, an amount and a percent, stored as text with a decimal point.
    dbs.user.db().execScript(QStringLiteral("INSERT INTO IMPORTES VALUES (1, 'Ana', '12.5', '7'), (2, "
                                            "'Luis', NULL, NULL), (3, 'Eva', '1234.5', '3');"));
    ctrlLista lista;
    lista.setBDRead(dbs.ref.shared());
    lista.setBDWrite(dbs.user.shared());
    lista.setFicheroINI(dbs.ini());
    lista.ConfigurarLista(QStringLiteral("IMPORTES"));
    lista.show();
    lista.CargarDatos();
    lista.cmdBuscar()->click();
    frmListaBuscar* d = lista.frmBuscar();
    // Amounts are matched against their shown form. 1234.5 reads "1.234,50", which contains
    // "234,5", while the stored "1234.5" does not. Combo index 2 selects the amount column.
    d->txtBuscar->setText(QStringLiteral("234,5"));
    d->cboBuscar[0]->setCurrentIndex(2);
    d->cmdBuscar[0]->click();
    EXPECT_EQ(lista.FilaSeleccionada(), 3);
    // Column 0 is the ID, and a whole-field "3" matches only row 3. FilaSeleccionada numbers
    // records from 1.
    d->txtBuscar->setText(QStringLiteral("3"));
    d->cboBuscar[0]->setCurrentIndex(0);
    d->cboBuscar[1]->setCurrentIndex(1);
    d->cmdBuscar[0]->click();
    EXPECT_EQ(lista.FilaSeleccionada(), 3);
    EXPECT_EQ(prompts.messageCount(), 0);
}

} // namespace
