// The annual-information page on the user database of a started program,
// with the program's return record, pro-rata list and line editor: a line
// added through the list is what the page's validation reads, and lines the
// user agreed to drop go with the store, never with a Cancelar.
#include "../declarations/EntornoDeclaraciones.h"
#include "EntornoPaginas.h"

#include "core/Database.h"
#include "declarations/F_PRORRATA.h"
#include "declarations/F_PRORRATA_LISTA.h"
#include "declarations/RegistroDeclaraciones.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_INFA.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString DEC = QStringLiteral("DECLARACION");
const QString kC = QStringLiteral("C");

// A stored 390 return of 2007 and the editor's copy of it for the page.
struct Anual {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    std::shared_ptr<clsDeclaracion> d = std::make_shared<clsDeclaracion>();
    DataSetPtr editor = DataSet::create();

    Anual() {
        RegistrarDeclaraciones();
        DataSetPtr datos = e.Guardada(*d, QStringLiteral("390"), 2007, QStringLiteral("0"));
        EXPECT_TRUE(clsDeclaracion(*d).booBAS_MEM(editor, e.declarante, *datos->object(DEC)));
    }
    std::unique_ptr<F_INFA> abrir() {
        auto p = std::make_unique<F_INFA>();
        p->objDeclaracion = registroPaginas(d);
        p->colDatos = editor;
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        return p;
    }
    QStringList tipos() {
        QStringList t;
        for (const auto& f :
             e.usuario().query(QStringLiteral("SELECT TIPO FROM PRORRATA ORDER BY ORDEN")).rows)
            t << f[0].toText();
        return t;
    }
    QString marca() { return e.usuario().scalar(QStringLiteral("SELECT PR_GNAL FROM DEC_390")).toText(); }
};

void pulsar(QCheckBox* casilla) {
    QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(6, casilla->height() / 2));
    QTest::qWait(20);
}

QPushButton* boton(F_INFA& p, int i) {
    return p.control<QPushButton>(QStringLiteral("Cmd"), i);
}

} // namespace

TEST(InformacionAnualProrratas, LineasAnadidasEnLaListaYBorradasAlGuardar) {
    Anual a;
    auto p = a.abrir();
    Manos::escribir(p->txt(7), QStringLiteral("1000")); // purchases at 16 %
    Manos::tab();
    pulsar(p->chk(2));
    Manos::escribir(p->txt(0), QStringLiteral("10"));
    Manos::tab();
    ASSERT_TRUE(boton(*p, 5)->isEnabled());

    // A general line through the list and the line editor.
    DialogDriver driver;
    driver
        .then(QStringLiteral("F_PRORRATA_LISTA"),
              [](QWidget* w) { qobject_cast<F_PRORRATA_LISTA*>(w)->Cmd[0]->click(); })
        .then(QStringLiteral("F_PRORRATA"),
              [](QWidget* w) {
                  F_PRORRATA& f = *qobject_cast<F_PRORRATA*>(w);
                  escribir(f, 0, QStringLiteral("011"));
                  escribir(f, 1, QStringLiteral("200"));
                  escribir(f, 2, QStringLiteral("50"));
                  escribir(f, 3, QStringLiteral("g"));
                  f.Cmd[0]->click();
              })
        .then(QStringLiteral("F_PRORRATA_LISTA"),
              [](QWidget* w) { qobject_cast<F_PRORRATA_LISTA*>(w)->Cmd[3]->click(); });
    Manos::clic(boton(*p, 5));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(a.tipos(), QStringList({"G"}));
    // The validation reads the line: the general mark with its line, nothing to ask.
    Manos::clic(boton(*p, 0));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(a.marca(), QStringLiteral("S"));
    EXPECT_TRUE(a.prompts.calls().empty());

    // Unticked and agreed to drop the lines, then cancelled: they stay.
    for (const bool aceptar : {false, true}) {
        SCOPED_TRACE(aceptar);
        auto q = a.abrir();
        EXPECT_TRUE(q->chk(2)->isChecked());
        a.prompts.expectMessage(QStringLiteral("Se borrarán las líneas de prorrata"), Msg::Yes);
        pulsar(q->chk(2));
        Manos::clic(boton(*q, aceptar ? 0 : 1));
        EXPECT_FALSE(q->isVisible());
        EXPECT_EQ(a.tipos(), aceptar ? QStringList() : QStringList({"G"}));
        EXPECT_EQ(a.marca(), aceptar ? QStringLiteral("N") : QStringLiteral("S"));
    }
}

// The store of the page and the drop of the lines are one unit of work: when
// the drop fails after the return was written, the whole database is as it
// was, the user is told once and the page stays open with its choice; the
// next Aceptar, with the drop possible again, does both.
TEST(InformacionAnualProrratas, ElGuardadoYElBorradoDeLineasSonUnaUnidad) {
    Anual a;
    a.e.Linea(2007, 1, 1);
    a.e.usuario().exec(QStringLiteral("UPDATE DEC_390 SET PR_GNAL = 'S', IMP_ANT_PR = '10', IA_BC_BI16 = "
                                      "'1000', IA_BC_CT16 = '160'"));
    DataSetPtr recargado = DataSet::create();
    ASSERT_TRUE(clsDeclaracion(*a.d).booBAS_MEM(recargado, a.e.declarante, *a.editor->object(DEC)));
    a.editor = recargado;
    a.e.usuario().exec(QStringLiteral("CREATE TRIGGER sin_borrar BEFORE DELETE ON PRORRATA BEGIN "
                                      "SELECT RAISE(ABORT, 'borrado impedido'); END"));
    const QStringList antes = Volcado(a.e.usuario());
    ASSERT_EQ(a.marca(), QStringLiteral("S"));

    auto p = a.abrir();
    ASSERT_TRUE(p->chk(2)->isChecked());
    a.prompts.expectMessage(QStringLiteral("Se borrarán las líneas de prorrata"), Msg::Yes);
    pulsar(p->chk(2));
    a.prompts.expectMessage(QStringLiteral("No se han podido grabar los datos."));
    Manos::clic(boton(*p, 0));
    EXPECT_EQ(a.prompts.messageCount(), 2);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->booAceptar);
    EXPECT_EQ(Volcado(a.e.usuario()), antes);

    a.e.usuario().exec(QStringLiteral("DROP TRIGGER sin_borrar"));
    Manos::clic(boton(*p, 0));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(a.marca(), QStringLiteral("N"));
    EXPECT_EQ(a.tipos(), QStringList());
}
