// The road of one request through the real program's windows, offscreen:
// the program started in a temporary program folder with every part
// registered as the program registers them, then driven by keys as a user
// drives it, in Spanish and in Basque, once for each model. A new declarant
// from the menu with its tax situation, its returns, a new return of the
// first period the dialog offers, its pages answered box by box and followed
// by Siguiente, the summary, the return filed for printing (the parameter
// dialog answered, the print module run), and Salir down to the end of the
// program; every box is checked on the page where it is worked out and in
// the user database, the filing in the return's record, the run's files and
// the printed PDF. No message box may open on the way.
#include "../declarants/Entorno.h"
#include "app/RegistroPrograma.h"
#include "components/impl/VisorAyudaHtml.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/F_DECLARACION_LISTA.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"
#include "pages/DataScreen.h"
#include "startup/Mdi.h"
#include "support/FakePrompts.h"

#include "components/GestorGrid.h"
#include "core/Database.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

const QString kNif = QStringLiteral("12345678Z");
// The Tab keys from the first address box of the declarant to its tax situation.
constexpr int kTabulacionesHastaSituacion = 11;

// The access keys of the road in one language.
struct Idioma {
    const char* codigo;
    Qt::Key menuDeclarante, nuevo, salirMenu;          // main menu: Declarante > Nuevo, Salir
    Qt::Key aceptar, siguiente, salir;                 // dialogs and pages; Salir of the child windows
    Qt::Key declaraciones, nueva, devengado, imprimir; // declarant list, returns list, editor
    const char *declarantes, *listaDeclaraciones, *declaracion; // child captions in the main caption
};
const Idioma kIdiomas[] = {
    {"C", Qt::Key_D, Qt::Key_N, Qt::Key_S, Qt::Key_A, Qt::Key_S, Qt::Key_S, Qt::Key_D, Qt::Key_N, Qt::Key_D,
     Qt::Key_M, "Declarantes", "Declaraciones", "Declaración"},
    {"E", Qt::Key_A, Qt::Key_B, Qt::Key_R, Qt::Key_O, Qt::Key_H, Qt::Key_R, Qt::Key_T, Qt::Key_B, Qt::Key_S,
     Qt::Key_I, "Aitortzaileak", "Aitorpenak", "Aitorpena"},
};

// The window gets the keyboard, as a click on it gives it.
void activar(QWidget* w) {
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
}

// A key where the keyboard is: an open menu, else the focused control.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* destino = QApplication::activePopupWidget();
    if (!destino) destino = QApplication::focusWidget();
    if (!destino) destino = QApplication::activeWindow();
    ASSERT_NE(destino, nullptr) << "no window has the keyboard";
    QTest::keyClick(destino, k, m);
    // A key starts a chain of posted steps (the steps a leave step leaves
    // for after it, and what those post): each pass runs what the one
    // before posted, however long a busy machine makes them take.
    for (int paso = 0; paso < 20; ++paso)
        QCoreApplication::processEvents();
    QTest::qWait(10);
}
void alt(Qt::Key k) {
    tecla(k, Qt::AltModifier);
}
// A menu of the main window by its Alt key: its entry's key goes to the
// menu only once the menu is open. On a busy machine the offscreen platform
// may still be handing the activation back to the main window when the key
// arrives, and the key is then lost; it is pressed again, as a user would.
void abrirMenu(Qt::Key k) {
    bool abierto = false;
    for (int intento = 0; intento < 5 && !abierto; ++intento) {
        alt(k);
        abierto = Esperar([] { return QApplication::activePopupWidget() != nullptr; }, 1000);
    }
    EXPECT_TRUE(abierto) << "the menu did not open";
}
void escribir(const QString& texto) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << "no box has the keyboard";
    QTest::keyClicks(foco, texto);
}

// The box's text as the page shows it.
std::string caja(ctlTextBox* c) {
    return c->txt()->text().toStdString();
}

template <class T> T* hija(Mdi* mdi) {
    for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
        if (auto* h = qobject_cast<T*>(w->widget())) return h;
    return nullptr;
}

// A box of a page by its index.
ctlTextBox* txt(QWidget* pagina, int i) {
    return static_cast<DataScreen*>(pagina)->txt(i);
}

// The accrued and deductible pages of a return of the general regime: a base
// of 1000 at 16 % in the third base box of the accrued tax (box 06), its
// quota and the total worked out as the box is left; the deductible amount
// borne in domestic operations, where the deductible page starts.
void devengadoYDeducible(DialogDriver& d, const Idioma& i, const char* deducible) {
    d.then(QStringLiteral("F_DEVEN"), [i](QWidget* w) {
        activar(w);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        EXPECT_TRUE(txt(w, 5)->txt()->hasFocus());
        escribir(QStringLiteral("1000"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(caja(txt(w, 6)), "160,00");
        EXPECT_EQ(caja(txt(w, 17)), "160,00");
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_DEDU"), [i, deducible](QWidget* w) {
        activar(w);
        EXPECT_TRUE(txt(w, 1)->txt()->hasFocus());
        escribir(QLatin1String(deducible));
        tecla(Qt::Key_Return);
        EXPECT_EQ(caja(txt(w, 6)), std::string(deducible) + ",00");
        alt(i.siguiente);
    });
}

// The four pages of a periodic return of the general regime: 60 deductible;
// on the adjustments page the difference worked out, all of it taxed here and
// 10 to compensate from earlier periods; and the result, 90 to pay, worked
// out as the page opens. Aceptar ends the chain.
void paginasPeriodicas(DialogDriver& d, const Idioma& i, const QString& ajustes, bool booAyuda) {
    devengadoYDeducible(d, i, "60");
    d.then(ajustes, [i, booAyuda](QWidget* w) {
        activar(w);
        EXPECT_EQ(caja(txt(w, 1)), "100,00");
        EXPECT_TRUE(txt(w, 2)->txt()->hasFocus());
        escribir(QStringLiteral("100"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(caja(txt(w, 3)), "100,00");
        EXPECT_TRUE(txt(w, 4)->txt()->hasFocus());
        if (booAyuda) {
            // F1, as the help line promises, opens the page's own section of the help.
            tecla(Qt::Key_F1);
            QTextBrowser* ayuda = VisorAyudaHtml::navegadorAbierto(w);
            EXPECT_NE(ayuda, nullptr);
            if (ayuda) {
                EXPECT_EQ(ayuda->source().fileName(),
                          QStringLiteral("IVA_%1.HTML").arg(QLatin1String(i.codigo)));
                EXPECT_EQ(ayuda->source().fragment(), QStringLiteral("AJUSTES"));
                delete ayuda->window();
            }
            activar(w);
            txt(w, 4)->txt()->setFocus();
        }
        escribir(QStringLiteral("10"));
        tecla(Qt::Key_Return);
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_RESUL2"), [i](QWidget* w) {
        activar(w);
        EXPECT_EQ(caja(txt(w, 1)), "90,00");
        EXPECT_EQ(caja(txt(w, 2)), "90,00");
        EXPECT_EQ(caja(txt(w, 7)), "90,00");
        alt(i.aceptar);
    });
}

// An exporter's month with a credit: 160 accrued as on the other roads, 900
// deductible; on the adjustments page the difference of -740 all taxed here,
// and exports of 5000 typed in box 33, which give a right to a refund: the
// choice appears with the refund proposed and the return becomes a 331. The
// result page shows the refund: the credit of 740, under the limit of 16 % of
// the exports (800).
void paginas331(DialogDriver& d, const Idioma& i) {
    devengadoYDeducible(d, i, "900");
    d.then(QStringLiteral("F_REGU3"), [i](QWidget* w) {
        activar(w);
        EXPECT_EQ(caja(txt(w, 1)), "-740,00");
        escribir(QStringLiteral("100"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(caja(txt(w, 3)), "-740,00");
        tecla(Qt::Key_Return);
        EXPECT_TRUE(txt(w, 5)->txt()->hasFocus());
        escribir(QStringLiteral("5000"));
        tecla(Qt::Key_Return);
        auto* devolver = w->findChild<QRadioButton*>(QStringLiteral("opt_0"));
        EXPECT_TRUE(devolver && devolver->isVisible() && devolver->isChecked());
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_RESUL3"), [i](QWidget* w) {
        activar(w);
        EXPECT_EQ(caja(txt(w, 1)), "-740,00");
        EXPECT_EQ(caja(txt(w, 2)), "740,00");
        EXPECT_EQ(caja(txt(w, 3)), "");
        EXPECT_EQ(caja(txt(w, 7)), "740,00");
        alt(i.aceptar);
    });
}

// A quarter of the simplified regime: the activity 64110 typed on the first
// row of the activities page opens its modules; one unit of module 1
// (1500 a unit, a payment of 3 % in 2007) gives a payment on account of 45;
// the agricultural activities, the general-regime part and the totals are
// passed with Siguiente, and the result page shows the 45 to pay.
void paginas310(DialogDriver& d, const Idioma& i) {
    d.then(QStringLiteral("F_ACT1"), [i](QWidget* w) {
        activar(w);
        EXPECT_TRUE(txt(w, 0)->txt()->hasFocus());
        escribir(QStringLiteral("64110"));
        tecla(Qt::Key_Return);
        EXPECT_TRUE(txt(w, 1)->txt()->hasFocus());
        escribir(QStringLiteral("1"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(caja(txt(w, 9)), "45,00");
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_ACT2"), [i](QWidget* w) {
        activar(w);
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_ACT_RG1"), [i](QWidget* w) {
        activar(w);
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_REGU4"), [i](QWidget* w) {
        activar(w);
        // Boxes 68, 72 and 74: the payments, the accrued total, the regime's result.
        for (int k : {0, 4, 6})
            EXPECT_EQ(caja(txt(w, k)), "45,00") << k;
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_RESUL4"), [i](QWidget* w) {
        activar(w);
        // Boxes 82, 85 and 90: the result, to pay, the total debt.
        for (int k : {1, 2, 7})
            EXPECT_EQ(caja(txt(w, k)), "45,00") << k;
        alt(i.aceptar);
    });
}

// The annual summary of 2006: 160 accrued and 60 deductible as on the
// periodic roads, the difference of 100 taxed in Venzaro by the territorial
// table, 100 to pay on the result page; the annual information, the special
// operations and the invoice series passed as they open, Aceptar on the last.
void paginas390(DialogDriver& d, const Idioma& i) {
    devengadoYDeducible(d, i, "60");
    d.then(QStringLiteral("F_REGU1"), [i](QWidget* w) {
        activar(w);
        // The territorial table: Venzaro's row (the fourth) takes the whole
        // volume of operations, 1000, and 100 %.
        for (int n = 0; n < 6; ++n)
            tecla(Qt::Key_Return);
        EXPECT_TRUE(txt(w, 15)->txt()->hasFocus());
        escribir(QStringLiteral("1000"));
        tecla(Qt::Key_Return);
        EXPECT_TRUE(txt(w, 4)->txt()->hasFocus());
        escribir(QStringLiteral("100"));
        tecla(Qt::Key_Return);
        // Box 51: the quota attributable to Venzaro.
        EXPECT_EQ(caja(txt(w, 17)), "1.000,00");
        EXPECT_EQ(caja(txt(w, 8)), "100,00");
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_RESUL1"), [i](QWidget* w) {
        activar(w);
        // The result, 100 to pay: its type "I" and the amounts.
        EXPECT_EQ(caja(txt(w, 0)), "I");
        for (int k : {1, 4, 7})
            EXPECT_EQ(caja(txt(w, k)), "100,00") << k;
        alt(i.siguiente);
    });
    for (const char* pagina : {"F_INFA", "F_OPERESP", "F_LIBFAC"})
        d.then(QLatin1String(pagina), [i, pagina](QWidget* w) {
            activar(w);
            if (QLatin1String(pagina) == QLatin1String("F_LIBFAC"))
                alt(i.aceptar);
            else
                alt(i.siguiente);
        });
}

// The annual summary of the simplified regime for 2006: the activity 67320
// typed in the first column of the activities page opens its modules; one
// unit of module 1 (1500 a year) less 1 % of difficult justification gives a
// quota of 1485, above the minimum of 20 %. The agricultural activities, the
// simplified regime's totals and the general-regime part are passed with
// Siguiente; on the totals the year's quarterly payments, 1000, typed in box
// 120; the result page shows 485 to pay; the invoice series accepted.
void paginas391(DialogDriver& d, const Idioma& i) {
    d.then(QStringLiteral("F_ACT3"), [i](QWidget* w) {
        activar(w);
        EXPECT_TRUE(txt(w, 0)->txt()->hasFocus());
        escribir(QStringLiteral("67320"));
        tecla(Qt::Key_Return);
        EXPECT_TRUE(txt(w, 5)->txt()->hasFocus());
        escribir(QStringLiteral("1"));
        tecla(Qt::Key_Return);
        // Box 16: the activity's quota.
        EXPECT_EQ(caja(txt(w, 110)), "1.485,00");
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_ACT4"), [i](QWidget* w) {
        activar(w);
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_REGU5"), [i](QWidget* w) {
        activar(w);
        // Boxes 99, 104 and 107: the activities' quotas, the accrued total, the regime's result.
        for (int k : {0, 5, 8})
            EXPECT_EQ(caja(txt(w, k)), "1.485,00") << k;
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_ACT_RG"), [i](QWidget* w) {
        activar(w);
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_REGU6"), [i](QWidget* w) {
        activar(w);
        // Boxes 117 and 119: the total and the difference.
        EXPECT_EQ(caja(txt(w, 9)), "1.485,00");
        EXPECT_EQ(caja(txt(w, 11)), "1.485,00");
        EXPECT_TRUE(txt(w, 8)->txt()->hasFocus());
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        EXPECT_TRUE(txt(w, 12)->txt()->hasFocus());
        escribir(QStringLiteral("1000"));
        tecla(Qt::Key_Return);
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_RESUL5"), [i](QWidget* w) {
        activar(w);
        // The result, 1485 - 1000 = 485 to pay: its type "I" and the amounts.
        EXPECT_EQ(caja(txt(w, 0)), "I");
        for (int k : {1, 4, 7})
            EXPECT_EQ(caja(txt(w, k)), "485,00") << k;
        alt(i.siguiente);
    });
    d.then(QStringLiteral("F_LIBFAC"), [i](QWidget* w) {
        activar(w);
        alt(i.aceptar);
    });
}

// What a road stores in one table of the user database: its columns and
// their values joined by "/".
struct Guardado {
    const char* tabla;
    QStringList columnas;
    const char* valores;
};

// One road: the model, the declarant's tax situation, the key of the new
// return, the pages as the user answers them, and what must come out.
struct Ruta {
    const char* modelo;
    int situacion;                // the declarant's option: 0 large company, 1 exporter, 2 general regime
    std::vector<Qt::Key> flechas; // the arrows that move to it from the general regime
    const char* clave;            // model/year/period/sequence of the new return
    std::function<void(DialogDriver&, const Idioma&)> paginas;
    std::vector<Guardado> guardado;
    std::vector<std::pair<int, const char*>>
        resumen;                  // the editor's summary labels: accrued, deductible, result
    const char* impreso;          // the result on the printed form
    const char* casillaResultado; // the result's record in the data file
    const char* resultado;        // the result and its type in the returns list
    const char* tipo;
};

// What the periodic roads of 300, 320 and 330 store and show: the boxes of
// their four pages and the editor's summary of 90 to pay.
const std::vector<Guardado> kGuardadoPeriodico = {
    {"DECLARACIONES",
     {"RG_BI16", "RG_CT16", "TOT_CT", "ID_INT", "ID_TOT", "ID_DIF", "POR_VNZ", "CUOTA_VNZ", "CUOTA_COMP"},
     "1000/160/160/60/60/100/100/100/10"},
    {"DEC_300", {"RESULTADO", "COMPENSAR", "INGRESAR", "TOTAL"}, "90/0/90/90"}};
const std::vector<std::pair<int, const char*>> kResumenPeriodico = {
    {6, "160,00"}, {7, "60,00"}, {17, "90,00"}};

const Ruta kRutas[] = {
    {"300",
     2,
     {},
     "300/2007/1/1",
     [](DialogDriver& d, const Idioma& i) { paginasPeriodicas(d, i, QStringLiteral("F_REGU2"), true); },
     kGuardadoPeriodico,
     kResumenPeriodico,
     "90,00",
     "IM037+000000000009000",
     "90",
     "I"},
    {"320",
     0,
     {Qt::Key_Left},
     "320/2007/E/1",
     [](DialogDriver& d, const Idioma& i) { paginasPeriodicas(d, i, QStringLiteral("F_REGU2"), false); },
     kGuardadoPeriodico,
     kResumenPeriodico,
     "90,00",
     "IM037+000000000009000",
     "90",
     "I"},
    {"330",
     1,
     {Qt::Key_Left, Qt::Key_Down},
     "330/2007/E/1",
     [](DialogDriver& d, const Idioma& i) { paginasPeriodicas(d, i, QStringLiteral("F_REGU3"), false); },
     kGuardadoPeriodico,
     kResumenPeriodico,
     "90,00",
     "IM037+000000000009000",
     "90",
     "I"},
    {"331",
     1,
     {Qt::Key_Left, Qt::Key_Down},
     "330/2007/E/1",
     paginas331,
     {{"DECLARACIONES",
       {"MODELO", "TOT_CT", "ID_TOT", "ID_DIF", "POR_VNZ", "CUOTA_VNZ", "EXPOR"},
       "331/160/900/-740/100/-740/5000"}},
     {{6, "160,00"}, {7, "900,00"}, {9, "-740,00"}, {20, "740,00"}},
     "740,00",
     "IM044+000000000074000",
     "-740",
     "D"},
    {"390",
     2,
     {},
     "390/2006/0/1",
     paginas390,
     {{"DEC_390", {"TOT_CT", "ID_TOT", "ID_DIF", "POR_VNZ", "CTA_VNZR"}, "160/60/100/100/100"}},
     {{6, "160,00"}, {7, "60,00"}, {17, "100,00"}},
     "100,00",
     "IM060+000000000010000",
     "100",
     "I"},
    {"310",
     3,
     {Qt::Key_Down, Qt::Key_Right},
     "310/2007/1/1",
     paginas310,
     {{"DEC_310", {"EPI_COD_1", "INGR_EPI_1", "TOT_INGR_CTA", "RESULTADO"}, "64110/45/45/45"}},
     {{6, "45,00"}, {17, "45,00"}},
     "45,00",
     "IM085+000000000004500",
     "45",
     "I"},
    {"391",
     3,
     {Qt::Key_Down, Qt::Key_Right},
     "391/2006/0/1",
     paginas391,
     {{"DEC_391",
       {"EPI_COD_1", "MODULO_1_1", "CUOTA_DERIV_REG_SIMP_1", "SUM_REG_SIMPL_NO_AGR", "TOTAL",
        "INGRESOS_EN_ORV", "RESULTADO", "A_INGRESAR", "TIPO_RES"},
       "67320/1/1485/1485/1485/1000/485/485/I"}},
     {{17, "485,00"}},
     "485,00",
     "IM129+000000000048500",
     "485",
     "I"},
};

// The road's name in the test's name and in its failures.
void PrintTo(const Idioma& i, std::ostream* os) {
    *os << i.codigo;
}
void PrintTo(const Ruta& r, std::ostream* os) {
    *os << r.modelo;
}

class Camino : public ::testing::TestWithParam<std::tuple<Idioma, Ruta>> {
protected:
    // The stored boxes of the road's return, joined by "/".
    std::string guardado(Programa& p, const QString& tabla, const QStringList& columnas) {
        return p.usuario()
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DEC_NIF = ? AND MODELO = ?")
                        .arg(columnas.join(QStringLiteral(" || '/' || ")), tabla),
                    {Value(kNif), Value(QLatin1String(std::get<1>(GetParam()).modelo))})
            .toText()
            .toStdString();
    }
    // The main window's caption names that child window.
    static bool titulo(Mdi* mdi, const char* hija) {
        return Esperar([&] { return mdi->windowTitle().endsWith(QStringLiteral(" - [%1]").arg(hija)); });
    }
};

TEST_P(Camino, DeUnDeclaranteNuevoAlResultadoDeSuDeclaracion) {
    const auto& [i, ruta] = GetParam();
    FakePrompts prompts;
    Programa p(QLatin1String(i.codigo), RegistrarPrograma);
    ASSERT_NE(p.mdi, nullptr);
    QPointer<Mdi> mdi(p.mdi);

    {
        SCOPED_TRACE("new declarant");
        DialogDriver d;
        d.then(QStringLiteral("F_DECLARANTE"), [i, ruta](QWidget* w) {
            activar(w);
            escribir(kNif);
            tecla(Qt::Key_Return);
            escribir(QStringLiteral("GARCIA LOPEZ ANA"));
            tecla(Qt::Key_Return);
            // The tax situation: Tab from the first address box down to the
            // options, then the arrows from the one chosen (general regime,
            // top right) to the road's: left for a large company, left and
            // down for an exporter, down for the simplified regime; the space
            // bar chooses it.
            int tabulaciones = 0;
            while (!qobject_cast<QRadioButton*>(QApplication::focusWidget()) && tabulaciones < 30) {
                tecla(Qt::Key_Tab);
                ++tabulaciones;
            }
            EXPECT_EQ(tabulaciones, kTabulacionesHastaSituacion);
            for (Qt::Key flecha : ruta.flechas)
                tecla(flecha);
            if (!ruta.flechas.empty()) tecla(Qt::Key_Space);
            EXPECT_TRUE(static_cast<F_DECLARANTE*>(w)->opt[ruta.situacion]->isChecked());
            alt(i.aceptar);
        });
        activar(mdi);
        abrirMenu(i.menuDeclarante);
        tecla(i.nuevo);
        ASSERT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(p.Nombre(kNif), QStringLiteral("GARCIA LOPEZ ANA"));
        ASSERT_NE(p.Lista(), nullptr);
        EXPECT_TRUE(titulo(mdi, i.declarantes)) << mdi->windowTitle().toStdString();
    }

    F_DECLARACION_LISTA* lista = nullptr;
    F_DECLARACION* editor = nullptr;
    {
        SCOPED_TRACE("new return");
        activar(mdi);
        alt(i.declaraciones);
        ASSERT_TRUE(Esperar([&] { return (lista = hija<F_DECLARACION_LISTA>(mdi)) && !p.Lista(); }));
        EXPECT_TRUE(titulo(mdi, i.listaDeclaraciones)) << mdi->windowTitle().toStdString();
        // The year box after Tab, 2007 typed; the period box, its first period.
        DialogDriver d;
        d.then(QStringLiteral("F_PERIODO"), [i, ruta](QWidget* w) {
            activar(w);
            tecla(Qt::Key_Tab);
            escribir(QString::fromLatin1(ruta.clave).mid(4, 4));
            tecla(Qt::Key_Tab);
            tecla(Qt::Key_Down);
            alt(i.aceptar);
        });
        activar(mdi);
        alt(i.nueva);
        ASSERT_TRUE(Esperar([&] { return d.finished() && (editor = hija<F_DECLARACION>(mdi)); }));
        EXPECT_TRUE(titulo(mdi, i.declaracion)) << mdi->windowTitle().toStdString();
        EXPECT_EQ(p.usuario()
                      .scalar(QStringLiteral("SELECT MODELO || '/' || EJERCICIO || '/' || PERIODO || '/' || "
                                             "SECUENCIA FROM DECLARACIONES WHERE DEC_NIF = ?"),
                              {Value(kNif)})
                      .toText(),
                  QLatin1String(ruta.clave));
    }

    {
        SCOPED_TRACE("the pages");
        DialogDriver d;
        ruta.paginas(d, i);
        activar(mdi);
        // The first page: the accrued tax, or the activities in the simplified regime.
        const bool simplificado = QLatin1String(ruta.modelo) == QLatin1String("310") ||
                                  QLatin1String(ruta.modelo) == QLatin1String("391");
        alt(simplificado ? Qt::Key_T : i.devengado);
        ASSERT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }, 20000));
        for (const Guardado& g : ruta.guardado)
            EXPECT_EQ(guardado(p, QLatin1String(g.tabla), g.columnas), g.valores) << g.tabla;
        // The editor's summary: accrued, deductible, the result.
        for (const auto& [etiqueta, texto] : ruta.resumen)
            EXPECT_EQ(editor->lblDat(etiqueta)->text().toStdString(), texto) << etiqueta;
    }

    {
        SCOPED_TRACE("file for printing");
        // The print module of the build, in the program folder as installed.
        ASSERT_TRUE(QDir().mkpath(p.carpeta.file(QStringLiteral("MODIMP"))));
        ASSERT_TRUE(QFile::copy(buildProgramPath(QStringLiteral("MODIMP/QJKORT06.EXE")),
                                p.carpeta.file(QStringLiteral("MODIMP/QJKORT06.EXE"))));
        // The place of signature typed; the date, the printer (the PDF file
        // where none is set up) and the copies as the dialog offers them.
        DialogDriver d;
        d.then(QStringLiteral("F_PARAMETROS_IMPRESION"), [i](QWidget* w) {
            activar(w);
            escribir(QStringLiteral("Orvandia"));
            alt(i.aceptar);
        });
        // The user is told where the forms went: a PDF of the run's own.
        prompts.expectMessage(p.carpeta.file(QStringLiteral("ORVIMP-")));
        activar(mdi);
        alt(i.imprimir);
        ASSERT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }, 60000));
        EXPECT_TRUE(
            Esperar([&] { return guardado(p, QStringLiteral("DECLARACIONES"), {"DESTINO"}) == "P"; }, 60000));
        EXPECT_EQ(hija<F_DECLARACION>(mdi), editor);
    }

    {
        SCOPED_TRACE("leave");
        activar(mdi);
        alt(i.salir);
        ASSERT_TRUE(Esperar([&] { return !hija<F_DECLARACION>(mdi); }));
        EXPECT_TRUE(titulo(mdi, i.listaDeclaraciones)) << mdi->windowTitle().toStdString();
        ASSERT_EQ(lista->grid().lngNumeroFilas(), 1);
        const DataObjectPtr fila = lista->grid().colFilas(1);
        EXPECT_EQ(fila->text(QStringLiteral("RESULTADO")), QLatin1String(ruta.resultado));
        EXPECT_EQ(fila->text(QStringLiteral("TIPO_RDO")), QLatin1String(ruta.tipo));

        activar(mdi);
        alt(i.salir);
        ASSERT_TRUE(Esperar([&] { return !hija<F_DECLARACION_LISTA>(mdi) && p.Lista(); }));
        EXPECT_TRUE(titulo(mdi, i.declarantes)) << mdi->windowTitle().toStdString();
        activar(mdi);
        alt(i.salir);
        ASSERT_TRUE(Esperar([&] { return !p.Lista(); }));
        activar(mdi);
        abrirMenu(i.menuDeclarante);
        tecla(i.salirMenu);
        ASSERT_TRUE(Esperar([&] { return mdi.isNull(); }));
        p.mdi = nullptr; // the program has ended: the main window is gone
    }
    EXPECT_EQ(prompts.messageCount(), 1); // where the forms went, and nothing else
    // What the pages stored, unchanged by the filing.
    for (const Guardado& g : ruta.guardado)
        EXPECT_EQ(guardado(p, QLatin1String(g.tabla), g.columnas), g.valores) << g.tabla;

    // The filing recorded, the run's three files in the program folder (the
    // data file with the return's header and its result, the error file
    // without a grave line), and the printed form in the PDF file.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/\\d\\d:\\d\\d:\\d\\d/P$").arg(hoy))
                    .match(QString::fromStdString(
                        guardado(p, QStringLiteral("DECLARACIONES"), {"FECHA", "HORA", "DESTINO"})))
                    .hasMatch())
        << guardado(p, QStringLiteral("DECLARACIONES"), {"FECHA", "HORA", "DESTINO"});
    auto leer = [&](const char* nombre) {
        QFile f(p.carpeta.file(QLatin1String(nombre)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre << " is not in the program folder";
        return f.readAll();
    };
    const QByteArray datos = leer("ORVDAT.TXT");
    EXPECT_TRUE(datos.startsWith("R0112345678ZGARCIA LOPEZ ANA")) << datos.left(80).toStdString();
    EXPECT_TRUE(datos.contains(ruta.casillaResultado)) << datos.toStdString();
    EXPECT_FALSE(leer("ORVERR.TXT").contains("GRV"));
    EXPECT_TRUE(leer("ORVPAR.TXT").contains("IMPRESORA=PDF\r\n"));
    const QStringList pdfs = QDir(p.carpeta.path()).entryList({QStringLiteral("ORVIMP-*.PDF")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(',').toStdString();
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {p.carpeta.file(pdfs.first()), QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000)) << "pdftotext did not run";
    const QString impreso = QString::fromUtf8(pdf.readAllStandardOutput());
    EXPECT_TRUE(impreso.contains(kNif)) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains(QLatin1String(ruta.impreso))) << impreso.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, Camino,
                         ::testing::Combine(::testing::ValuesIn(kIdiomas), ::testing::ValuesIn(kRutas)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).codigo) + "_" +
                                    std::get<1>(info.param).modelo;
                         });

} // namespace
