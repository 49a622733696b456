// The pro-rata list driven offscreen on a started program, with the real
// line editor: the lines of one return, adding up to the limit, opening a
// line, deleting one and the line selected afterwards.
#include "EntornoDeclaraciones.h"
#include "declarations/F_PRORRATA_LISTA.h"

#include "components/GestorGrid.h"
#include "core/Database.h"
#include "declarations/F_PRORRATA.h"
#include "library/ctlTextBox.h"
#include "support/FakePrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <numeric>

namespace {

const QString kEditor = QStringLiteral("F_PRORRATA");

// A stored 390 return of 2007 (sequence 1) of declarant "A1" with the given
// lines, another return's line beside it, and the list open on it.
struct Lista {
    explicit Lista(const std::vector<int>& ordenes, const QString& idioma = QStringLiteral("C")) : e(idioma) {
        declaracion = std::make_shared<clsDeclaracion>();
        e.Guardada(*declaracion, QStringLiteral("390"), 2007, QStringLiteral("0"));
        for (int orden : ordenes)
            e.Linea(2007, 1, orden);
        e.Linea(2007, 2, 1); // not this return's
        w.strIdioma = idioma;
        w.objDeclaracion = declaracion;
        w.show();
        QApplication::processEvents();
    }
    // The ORDEN of every row shown, in order.
    QList<int> Ordenes() {
        QList<int> r;
        for (int f = 1; f <= w.grid().lngNumeroFilas(); ++f)
            r << w.grid().colFilas(f)->field(QStringLiteral("ORDEN")).toInt();
        return r;
    }
    // The ORDEN of the selected row; 0 when none is selected.
    int Seleccionada() {
        const int f = w.grid().lngFilaSeleccionada();
        return f > 0 ? w.grid().colFilas(f)->field(QStringLiteral("ORDEN")).toInt() : 0;
    }
    void Seleccionar(int orden) {
        const int fila = static_cast<int>(Ordenes().indexOf(orden));
        ASSERT_GE(fila, 0) << orden;
        w.grdProrratas->selectRow(fila);
        ASSERT_EQ(Seleccionada(), orden);
    }
    QString Obs(int orden) {
        return e.usuario()
            .scalar(QStringLiteral("SELECT OBS FROM PRORRATA WHERE SECUENCIA = 1 AND ORDEN = ?"),
                    {Value(orden)})
            .toText();
    }
    EntornoDeclaraciones e;
    clsDeclaracionPtr declaracion;
    F_PRORRATA_LISTA w;
};

F_PRORRATA& editor(QWidget* w) {
    return *qobject_cast<F_PRORRATA*>(w);
}

} // namespace

// The return's own lines by line number, their count and the window's texts.
TEST(F_PRORRATA_LISTA, MuestraLasLineasDeLaDeclaracion) {
    FakePrompts prompts;
    Lista l({4, 1, 2});
    EXPECT_EQ(l.Ordenes(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(l.w.LblDat[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(l.w.Lbl[0]->text(), QStringLiteral("Número de líneas:"));
    EXPECT_EQ(l.w.Cmd[0]->text(), QStringLiteral("&Añadir"));
    EXPECT_EQ(l.w.windowTitle(), QStringLiteral("Prorratas"));
    // The return's key is not shown.
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(l.w.grdProrratas->isColumnHidden(c), c >= 7) << c;
    l.Seleccionar(2);
    EXPECT_TRUE(l.w.Cmd[1]->isEnabled());
    EXPECT_TRUE(l.w.Cmd[2]->isEnabled());
    EXPECT_TRUE(prompts.calls().empty());
}

// Nothing selected, nothing to open or delete: no window, no question.
TEST(F_PRORRATA_LISTA, SinLineasModificarYBorrarNoHacenNada) {
    FakePrompts prompts;
    Lista l({});
    EXPECT_EQ(l.w.LblDat[0]->text(), QStringLiteral("0"));
    EXPECT_FALSE(l.w.Cmd[1]->isEnabled());
    EXPECT_FALSE(l.w.Cmd[2]->isEnabled());
    l.w.Cmd_Click(1);
    l.w.Cmd_Click(2);
    l.w.grdProrratas_Click();
    EXPECT_TRUE(prompts.calls().empty());
    EXPECT_EQ(l.e.Claves(QStringLiteral("PRORRATA")), (QStringList{"2007/2/1"}));
}

// A new line through the line editor: stored with the next number, then
// selected and counted. Cancelling a new line stores nothing.
TEST(F_PRORRATA_LISTA, AnadirAbreElEditorYSeleccionaLaNuevaLinea) {
    FakePrompts prompts;
    Lista l({1, 2, 4});
    DialogDriver d;
    d.then(kEditor, [](QWidget* w) {
        F_PRORRATA& f = editor(w);
        escribir(f, 0, QStringLiteral("011"));
        escribir(f, 1, QStringLiteral("200"));
        escribir(f, 2, QStringLiteral("50"));
        escribir(f, 3, QStringLiteral("g"));
        escribir(f, 5, QStringLiteral("NUEVA"));
        f.Cmd[0]->click();
    });
    l.w.Cmd[0]->click();
    EXPECT_TRUE(d.finished());
    EXPECT_EQ(l.Ordenes(), (QList<int>{1, 2, 4, 5}));
    EXPECT_EQ(l.Obs(5), QStringLiteral("NUEVA"));
    EXPECT_EQ(l.Seleccionada(), 5);
    EXPECT_EQ(l.w.LblDat[0]->text(), QStringLiteral("4"));

    d.then(kEditor, [](QWidget* w) { editor(w).Cmd[1]->click(); });
    l.w.Cmd[0]->click();
    EXPECT_TRUE(d.finished());
    EXPECT_EQ(l.Ordenes(), (QList<int>{1, 2, 4, 5}));
    EXPECT_EQ(l.Seleccionada(), 0);
    EXPECT_TRUE(prompts.calls().empty());
}

// With nine lines, or more stored elsewhere, Añadir refuses with the
// window's one fixed box, "Máximo de 9 prorratas" titled "Prorratas", in
// Spanish whatever the language, and opens no editor.
TEST(F_PRORRATA_LISTA, LaDecimaLineaSeRechaza) {
    struct Caso {
        const char* idioma;
        int lineas;
    };
    const Caso casos[] = {{"C", 9}, {"E", 9}, {"C", 10}, {"E", 10}};
    for (const Caso& k : casos) {
        FakePrompts prompts;
        std::vector<int> ordenes(k.lineas);
        std::iota(ordenes.begin(), ordenes.end(), 1);
        Lista l(ordenes, QLatin1String(k.idioma));
        ASSERT_EQ(l.w.grid().lngNumeroFilas(), k.lineas);
        prompts.expectMessage(QStringLiteral("Máximo de 9 prorratas"));
        l.w.Cmd[0]->click();
        ASSERT_EQ(prompts.messageCount(), 1) << k.idioma << k.lineas;
        EXPECT_EQ(prompts.last().text, QStringLiteral("Máximo de 9 prorratas"));
        EXPECT_EQ(prompts.last().title, QStringLiteral("Prorratas"));
        EXPECT_EQ(prompts.last().style, Msg::Information);
        EXPECT_EQ(l.e.Claves(QStringLiteral("PRORRATA")).size(), k.lineas + 1);
    }
}

// Modificar and a click on a row open that line; it stays selected after
// Aceptar and after Cancelar.
TEST(F_PRORRATA_LISTA, ModificarAbreLaLineaSeleccionada) {
    FakePrompts prompts;
    Lista l({1, 2, 4});
    // Line 2 as its screen's checks accept it: an activity and a kind from their lists.
    l.e.usuario().exec(QStringLiteral("UPDATE PRORRATA SET CNAE = '011', TIPO = 'G' WHERE ORDEN = 2"));
    DialogDriver d;
    QString abierta;
    d.then(kEditor, [&](QWidget* w) {
        F_PRORRATA& f = editor(w);
        abierta = f.txt[0]->Text();
        escribir(f, 5, QStringLiteral("CAMBIADA"));
        f.Cmd[0]->click();
    });
    l.Seleccionar(2);
    l.w.Cmd[1]->click();
    EXPECT_TRUE(d.finished());
    EXPECT_EQ(abierta, QStringLiteral("011"));
    EXPECT_EQ(l.Obs(2), QStringLiteral("CAMBIADA"));
    EXPECT_EQ(l.Seleccionada(), 2);

    d.then(kEditor, [&](QWidget* w) {
        abierta = editor(w).txt[0]->Text();
        editor(w).Cmd[1]->click();
    });
    const QTableView* g = l.w.grdProrratas;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 1)).center());
    EXPECT_TRUE(d.finished());
    EXPECT_EQ(abierta, QStringLiteral("C4"));
    EXPECT_EQ(l.Seleccionada(), 4);
    EXPECT_EQ(l.Ordenes(), (QList<int>{1, 2, 4}));
    EXPECT_TRUE(prompts.calls().empty());
}

// Borrar asks with the line's number in the title; on Yes the line goes and
// its neighbour is selected: the next one for the first row, else the one above.
TEST(F_PRORRATA_LISTA, BorrarSeleccionaLaLineaVecina) {
    struct Caso {
        const char* idioma;
        std::vector<int> lineas;
        int borrada;
        int vecina; // 0: none selected
        const char* titulo;
    };
    const Caso casos[] = {
        {"C", {1, 2, 4}, 1, 2, "Borrar prorrata: 1"},
        {"C", {1, 2, 4}, 4, 2, "Borrar prorrata: 4"},
        {"E", {1, 2, 4}, 2, 1, "Laina ezabatu: 2"},
        {"C", {3}, 3, 0, "Borrar prorrata: 3"},
    };
    for (const Caso& k : casos) {
        FakePrompts prompts;
        Lista l(k.lineas, QLatin1String(k.idioma));
        l.Seleccionar(k.borrada);
        prompts.expectMessage(QString(), Msg::Yes);
        l.w.Cmd[2]->click();
        ASSERT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().title, QLatin1String(k.titulo));
        EXPECT_EQ(prompts.last().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
        QList<int> quedan(k.lineas.begin(), k.lineas.end());
        quedan.removeOne(k.borrada);
        EXPECT_EQ(l.Ordenes(), quedan) << k.titulo;
        EXPECT_EQ(l.Seleccionada(), k.vecina) << k.titulo;
        EXPECT_EQ(l.w.LblDat[0]->text(), QString::number(quedan.size()));
    }

    // No: nothing is deleted.
    FakePrompts prompts;
    Lista l({1, 2});
    l.Seleccionar(2);
    prompts.expectMessage(QStringLiteral("¿Desea borrar la línea de prorrata seleccionada?"), Msg::No);
    l.w.Cmd[2]->click();
    EXPECT_EQ(l.Ordenes(), (QList<int>{1, 2}));
}

// A line that cannot be deleted, or that another window deleted meanwhile,
// is told once; the list then shows what the database holds.
TEST(F_PRORRATA_LISTA, UnFalloSeAvisaYLaListaMuestraLoGuardado) {
    FakePrompts prompts;
    Lista l({1, 2});
    l.Seleccionar(2);
    const QStringList antes = l.e.Contenido();
    l.e.bd->fallo = [](const QString& sql) { return sql.startsWith(QLatin1String("DELETE FROM PRORRATA")); };
    prompts.expectMessage(QString(), Msg::Yes);
    prompts.expectMessage(QStringLiteral("No se ha podido borrar la línea de prorrata."));
    l.w.Cmd[2]->click();
    EXPECT_EQ(prompts.messageCount(), 2);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Borrar Prorrata"));
    EXPECT_EQ(l.e.Contenido(), antes);
    EXPECT_EQ(l.Ordenes(), (QList<int>{1, 2}));
    l.e.bd->fallo = nullptr;

    // Deleted behind the list's back: the editor does not open on a blank line.
    prompts.clear();
    l.e.usuario().exec(QStringLiteral("DELETE FROM PRORRATA WHERE SECUENCIA = 1 AND ORDEN = 2"));
    l.Seleccionar(2);
    prompts.expectMessage(QStringLiteral("No se ha encontrado el registro."));
    l.w.Cmd[1]->click();
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Mostrar Prorrata"));
    EXPECT_EQ(l.Ordenes(), (QList<int>{1}));
    EXPECT_EQ(l.w.LblDat[0]->text(), QStringLiteral("1"));
}
