// The pro-rata line editor, driven offscreen on a started program.
#include "declarations/F_PRORRATA.h"
#include "EntornoDeclaraciones.h"

#include "core/Database.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"
#include "support/FakePrompts.h"
#include "support/TeclaDeAcceso.h"
#include "support/TeclasEnCola.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kC = QStringLiteral("C");

// A stored 390 return of 2007 (sequence 1) with pro-rata lines 1, 2 and 4.
struct Declaracion390 {
    Declaracion390() {
        declaracion = std::make_shared<clsDeclaracion>();
        e.Guardada(*declaracion, QStringLiteral("390"), 2007, QStringLiteral("0"));
        for (int orden : {1, 2, 4})
            e.Linea(2007, 1, orden);
    }
    // The window on a new line (no line given) or on a stored one.
    std::unique_ptr<F_PRORRATA> Ventana(int orden = 0, const QString& idioma = kC) {
        auto w = std::make_unique<F_PRORRATA>();
        w->strIdioma = idioma;
        w->objDeclaracion = declaracion;
        if (orden > 0) {
            auto linea = std::make_shared<DataObject>();
            EXPECT_TRUE(clsProrrata().booBAS_MEM(linea, orden, QStringLiteral("A1"), 2007, 1));
            w->colDatos = DataSet::create();
            w->colDatos->addObject(linea, QStringLiteral("PRORRATA"));
        }
        w->show();
        return w;
    }
    // The stored line's CNAE, IMP_TOT, IMP_DED, TIPO, PORC and OBS; none when it is not stored.
    QStringList Fila(int orden) {
        const QueryResult r =
            e.usuario().query(QStringLiteral("SELECT CNAE, IMP_TOT, IMP_DED, TIPO, PORC, OBS "
                                             "FROM PRORRATA WHERE SECUENCIA = 1 AND ORDEN = ?"),
                              {Value(orden)});
        QStringList campos;
        for (const auto& fila : r.rows)
            for (const Value& v : fila)
                campos << v.toText();
        return campos;
    }
    EntornoDeclaraciones e;
    clsDeclaracionPtr declaracion;
};

// Types into a box that has the focus as the user does, then leaves it with Tab.
void teclearYSalir(F_PRORRATA& w, int caja, const QString& texto) {
    w.txt[caja]->Enfocar();
    w.txt[caja]->txt()->selectAll();
    QTest::keyClick(w.txt[caja]->txt(), Qt::Key_Delete);
    QTest::keyClicks(w.txt[caja]->txt(), texto);
    QTest::keyClick(w.txt[caja]->txt(), Qt::Key_Tab);
    QTest::qWait(20);
}

bool enfocada(const F_PRORRATA& w, int caja) {
    return QApplication::focusWidget() == w.txt[caja]->txt();
}

void rellenar(F_PRORRATA& w, const char* obs = "CULTIVO") {
    escribir(w, 0, QStringLiteral("011"));
    escribir(w, 1, QStringLiteral("200"));
    escribir(w, 2, QStringLiteral("50"));
    escribir(w, 3, QStringLiteral("g"));
    escribir(w, 5, QString::fromUtf8(obs));
}

} // namespace

TEST(F_PRORRATA, ElPorcentajeEsExacto) {
    Declaracion390 d; // the tax component computes it
    struct Caso {
        const char* total;
        const char* deducible;
        const char* porcentaje;
    };
    const Caso casos[] = {
        {"200", "50", "25,000"},
        {"300", "100", "33,333"},
        {"300", "200", "66,667"},
        {"8", "1", "12,500"},
        {"1.000,00", "1", "0,100"},
        {"3", "3", "100,000"},
        {"200", "0", ""},
        {"100", "150", ""},
        {"0", "50", ""},
        {"", "", ""},
        {"200000", "1", "0,001"},
        {"400000", "1", ""}, // 0,00025 shows as 0
        {"9999999999999,99", "9999999999999,98", "100,000"},
        {"7", "0,01", "0,143"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(F_PRORRATA::strPorcentaje(QString::fromUtf8(k.total), QString::fromUtf8(k.deducible)),
                  QString::fromUtf8(k.porcentaje))
            << k.total << " " << k.deducible;
}

TEST(F_PRORRATA, LosImportesSeMuestranConDosDecimales) {
    FakePrompts prompts;
    Declaracion390 d;
    auto w = d.Ventana();
    struct Caso {
        const char* tecleado;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"7,4", "7,40"},    {"", ""},          {"0", ""},
        {"1.5", "15,00"},   {"7,450", "7,45"}, {"1.234.567", "1.234.567,00"},
        {"a7b,c5", "7,50"}, // letters never reach the box
    };
    for (const Caso& k : casos) {
        escribir(*w, 1, QString::fromUtf8(k.tecleado));
        EXPECT_EQ(w->txt[1]->Text(), QString::fromUtf8(k.mostrado)) << k.tecleado;
    }
    // An amount is judged as the box reads it: "," alone separates the
    // decimals, and zeros that change nothing in the amount do not count.
    struct Limite {
        const char* texto;
        bool admitido;
    };
    const Limite limites[] = {
        {"9999999999999,99", true},
        {"0000009999999999999,990", true},
        {"1.234", true},
        {"", true},
        {"12345678901234", false},
        {"7,456", false},
        {"1234567890123.4", false}, // the point is a thousands point: fourteen integer digits
        {"0,001", false},
    };
    for (const Limite& k : limites)
        EXPECT_EQ(F_PRORRATA::booImporteAdmitido(QString::fromUtf8(k.texto), 13, 2), k.admitido) << k.texto;
    // The code takes digits only; the type is upper case; the description anything up to 30.
    escribir(*w, 0, QStringLiteral("0a1b1"));
    EXPECT_EQ(w->txt[0]->Text(), QStringLiteral("011"));
    escribir(*w, 3, QStringLiteral("e"));
    EXPECT_EQ(w->txt[3]->Text(), QStringLiteral("E"));
    escribir(*w, 5, QStringLiteral("Cultivo, 50% & mas; y mas texto de sobra"));
    EXPECT_EQ(w->txt[5]->Text(), QStringLiteral("Cultivo, 50% & mas; y mas texto de sobra").left(30));
    EXPECT_FALSE(w->txt[4]->isEnabled());
    EXPECT_TRUE(prompts.calls().empty());
}

// An amount that the line cannot keep whole (more integer digits or
// decimals than the data file holds) is refused as its box is left, in the
// user's language and naming the box: the box shows again what it held when
// it took the focus, the percentage follows the boxes, the focus goes back,
// and Aceptar then stores what the boxes show. Thirteen digits and two
// decimals are taken as typed.
TEST(F_PRORRATA, UnImporteQueNoCabeSeRechazaEnSuCasilla) {
    struct Idioma {
        const char* codigo;
        const char* titulo;
        const char* aviso[3]; // by box
    };
    const Idioma idiomas[] = {
        {"C",
         "Línea de prorrata",
         {"",
          "La casilla «Importe total de las operaciones» admite como máximo 13 cifras enteras y 2 "
          "decimales. La casilla recupera su valor anterior.",
          "La casilla «Importe con derecho a deducir» admite como máximo 13 cifras enteras y 2 decimales. La "
          "casilla recupera su valor anterior."}},
        {"E",
         "Hainbanatze-lerroa",
         {"",
          "«Eragiketen zenbatekoa guztira» laukiak gehienez 13 zifra onartzen ditu zati osoan eta 2 zati "
          "hamartarrean. Laukiak aurreko balioa berreskuratzen du.",
          "«Kentzeko eskubidea duen zenbatekoa» laukiak gehienez 13 zifra onartzen ditu zati osoan eta 2 "
          "zati "
          "hamartarrean. Laukiak aurreko balioa berreskuratzen du."}},
    };
    struct Caso {
        int caja;
        const char* tecleado;
        bool admitido;
        const char* mostrado;   // the box once left
        const char* porcentaje; // box 4
        QStringList fila;       // the stored line
    };
    const QStringList antes{"011", "8000000000000", "2000000000000", "G", "25", "CULTIVO"};
    const Caso casos[] = {
        {1, "12345678901234", false, "8.000.000.000.000,00", "25,000", antes},
        {1, "7,456", false, "8.000.000.000.000,00", "25,000", antes},
        {1,
         "9999999999999,99",
         true,
         "9.999.999.999.999,99",
         "20,000",
         {"011", "9999999999999.99", "2000000000000", "G", "20", "CULTIVO"}},
        {2, "12345678901234", false, "2.000.000.000.000,00", "25,000", antes},
        {2, "7,456", false, "2.000.000.000.000,00", "25,000", antes},
        {2,
         "1234567890123,45",
         true,
         "1.234.567.890.123,45",
         "15,432",
         {"011", "8000000000000", "1234567890123.45", "G", "15.432", "CULTIVO"}},
    };
    for (const Idioma& l : idiomas)
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(l.codigo) + " box " + std::to_string(k.caja) + " " + k.tecleado);
            FakePrompts prompts;
            Declaracion390 d;
            auto w = d.Ventana(0, QString::fromUtf8(l.codigo));
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            teclearYSalir(*w, 0, QStringLiteral("011"));
            teclearYSalir(*w, 5, QStringLiteral("CULTIVO"));
            teclearYSalir(*w, 1, QStringLiteral("8000000000000"));
            teclearYSalir(*w, 2, QStringLiteral("2000000000000"));
            teclearYSalir(*w, 3, QStringLiteral("G"));
            EXPECT_EQ(w->txt[4]->Text(), QStringLiteral("25,000"));
            ASSERT_TRUE(prompts.calls().empty());

            const QString aviso = QString::fromUtf8(l.aviso[k.caja]);
            if (!k.admitido) prompts.expectMessage(aviso);
            teclearYSalir(*w, k.caja, QString::fromUtf8(k.tecleado));
            if (k.admitido) {
                EXPECT_TRUE(prompts.calls().empty());
            } else {
                ASSERT_EQ(prompts.messageCount(), 1);
                EXPECT_EQ(prompts.last().text, aviso);
                EXPECT_EQ(prompts.last().title, QString::fromUtf8(l.titulo));
                EXPECT_EQ(prompts.last().style, Msg::Exclamation);
                EXPECT_TRUE(enfocada(*w, k.caja));
            }
            EXPECT_EQ(w->txt[k.caja]->Text(), QString::fromUtf8(k.mostrado));
            EXPECT_EQ(w->txt[4]->Text(), QString::fromUtf8(k.porcentaje));

            const auto mensajes = prompts.calls().size();
            w->Cmd_Click(0);
            EXPECT_EQ(prompts.calls().size(), mensajes);
            EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Aceptar);
            EXPECT_EQ(d.Fila(5), k.fila);
        }
}

// Aceptar by its access key leaves the focus in the box: an amount still
// there is judged as leaving the box would judge it, and nothing is stored
// until it is one the line keeps.
TEST(F_PRORRATA, AceptarJuzgaElImporteQueSigueEnSuCasilla) {
    FakePrompts prompts;
    Declaracion390 d;
    auto w = d.Ventana();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    teclearYSalir(*w, 0, QStringLiteral("011"));
    teclearYSalir(*w, 5, QStringLiteral("CULTIVO"));
    teclearYSalir(*w, 1, QStringLiteral("200"));
    teclearYSalir(*w, 3, QStringLiteral("G"));
    w->txt[2]->Enfocar();
    QTest::keyClicks(w->txt[2]->txt(), QStringLiteral("7,456"));
    prompts.expectMessage(QStringLiteral("La casilla «Importe con derecho a deducir» admite como máximo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTest::qWait(200); // the button's click follows its short press
    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Ninguno);
    EXPECT_TRUE(d.Fila(5).isEmpty());
    EXPECT_EQ(w->txt[2]->Text(), QString());
    EXPECT_TRUE(enfocada(*w, 2));

    // A single point is a thousands point, on Aceptar as on leaving the box.
    QTest::keyClicks(w->txt[2]->txt(), QStringLiteral("1.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTest::qWait(200); // the button's click follows its short press
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Aceptar);
    EXPECT_EQ(d.Fila(5), (QStringList{"011", "200", "15", "G", "7.5", "CULTIVO"}));
}

// The computed percentage cannot be typed, and reads as the typed boxes
// do: its text as dark as theirs on its light yellow.
TEST(F_PRORRATA, ElPorcentajeSeLeeComoLasDemasCasillas) {
    FakePrompts prompts;
    Declaracion390 d;
    auto w = d.Ventana(1);
    const QLineEdit* porcentaje = w->txt[4]->txt();
    EXPECT_FALSE(porcentaje->isEnabled());
    EXPECT_EQ(porcentaje->palette().color(QPalette::Disabled, QPalette::Text),
              w->txt[1]->txt()->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(porcentaje->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 192));
}

// A code its list does not hold empties the box and opens the look-up.
TEST(F_PRORRATA, UnCodigoDesconocidoAbreLaLista) {
    FakePrompts prompts;
    Declaracion390 d;
    auto w = d.Ventana();
    prompts.expectChoice(QStringLiteral("CNAE"), -1);
    escribir(*w, 0, QStringLiteral("999"));
    QTest::qWait(20);
    EXPECT_EQ(w->txt[0]->Text(), QString());
    prompts.expectChoice(QStringLiteral("TIPO"), 0);
    escribir(*w, 3, QStringLiteral("X"));
    QTest::qWait(20);
    EXPECT_FALSE(w->txt[3]->Text().isEmpty());
    EXPECT_EQ(prompts.calls().size(), 2u);
}

// A code its list does not hold, then Aceptar, by its access key (which
// leaves the box first, as a click does) or by a click delivered before the
// look-up has come: the look-up is the one notice, the line is not stored,
// and the focus is back in the code's box.
TEST(F_PRORRATA, AceptarTrasUnCodigoDesconocidoSoloTraeLaLista) {
    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")})
        for (const bool porTecla : {true, false}) {
            SCOPED_TRACE(idioma.toStdString() + (porTecla ? " key" : " click"));
            FakePrompts prompts;
            Declaracion390 d;
            auto w = d.Ventana(0, idioma);
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            rellenar(*w);
            w->txt[0]->Enfocar();
            w->txt[0]->txt()->selectAll();
            QTest::keyClicks(w->txt[0]->txt(), QStringLiteral("999"));
            prompts.expectChoice(QString(), -1);
            if (porTecla)
                teclaDeAcceso(w->Cmd[0]);
            else
                QTest::mouseClick(w->Cmd[0], Qt::LeftButton);
            ASSERT_TRUE(TeclasEnCola(w.get()).entregar());
            ASSERT_EQ(prompts.calls().size(), 1u);
            EXPECT_EQ(prompts.last().kind, QStringLiteral("choice"));
            EXPECT_EQ(w->txt[0]->Text(), QString());
            EXPECT_TRUE(enfocada(*w, 0));
            EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Ninguno);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(d.Fila(5).isEmpty());
        }
}

TEST(F_PRORRATA, UnaLineaNuevaTomaElSiguienteNumeroYNoSeRepite) {
    FakePrompts prompts;
    Declaracion390 d;
    auto w = d.Ventana();
    rellenar(*w);
    EXPECT_EQ(w->txt[4]->Text(), QStringLiteral("25,000"));
    w->Cmd_Click(0);
    EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Aceptar);
    EXPECT_EQ(d.Fila(5), (QStringList{"011", "200", "50", "G", "25", "CULTIVO"}));
    EXPECT_EQ(w->colDatos->object(QStringLiteral("PRORRATA"))->field(QStringLiteral("PR_ORDEN")).toInt(), 5);

    // The same line again is refused and the window stays open; another description passes.
    auto otra = d.Ventana();
    rellenar(*otra);
    prompts.expectMessage(QStringLiteral("La línea de prorrata está repetida."));
    otra->Cmd_Click(0);
    EXPECT_EQ(otra->rolCierre(), DataScreen::Rol::Ninguno);
    EXPECT_TRUE(otra->isVisible());
    escribir(*otra, 5, QStringLiteral("OTRO CULTIVO"));
    otra->Cmd_Click(0);
    EXPECT_EQ(otra->rolCierre(), DataScreen::Rol::Aceptar);
    EXPECT_EQ(d.e.Claves(QStringLiteral("PRORRATA")),
              (QStringList{"2007/1/1", "2007/1/2", "2007/1/4", "2007/1/5", "2007/1/6"}));
}

TEST(F_PRORRATA, UnaLineaGuardadaSeModificaOSeDejaComoEstaba) {
    FakePrompts prompts;
    Declaracion390 d;
    // A line its screen's checks accept: an activity and a kind from their lists.
    d.e.usuario().exec(QStringLiteral("UPDATE PRORRATA SET CNAE = '011', TIPO = 'G' WHERE ORDEN = 2"));
    const QStringList antes = d.Fila(2);
    auto cancelada = d.Ventana(2);
    EXPECT_EQ(cancelada->txt[0]->Text(), QStringLiteral("011"));
    escribir(*cancelada, 5, QStringLiteral("CAMBIADA"));
    cancelada->Cmd_Click(1);
    EXPECT_EQ(d.Fila(2), antes);

    auto w = d.Ventana(2);
    escribir(*w, 1, QStringLiteral("2000"));
    escribir(*w, 2, QStringLiteral("1500"));
    w->Cmd_Click(0);
    EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Aceptar);
    const QStringList despues = d.Fila(2);
    EXPECT_EQ(despues.mid(1, 2), (QStringList{"2000", "1500"}));
    EXPECT_EQ(despues.at(4), QStringLiteral("75"));
    EXPECT_EQ(d.e.Claves(QStringLiteral("PRORRATA")), (QStringList{"2007/1/1", "2007/1/2", "2007/1/4"}));
    EXPECT_TRUE(prompts.calls().empty());
}

// Aceptar runs the checks of the line's screen: a deductible amount above
// the total, or a stored line whose activity is not in its list, is refused with its text,
// the window stays open and nothing is stored.
TEST(F_PRORRATA, AceptarCompruebaLaLinea) {
    FakePrompts prompts;
    Declaracion390 d;
    auto w = d.Ventana();
    rellenar(*w);
    escribir(*w, 2, QStringLiteral("300"));
    prompts.expectMessage(
        QStringLiteral("El importe con derecho a deducir no puede superar el importe total."));
    w->Cmd_Click(0);
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Ninguno);
    EXPECT_TRUE(d.Fila(5).isEmpty());

    auto guardada = d.Ventana(4); // stored with an activity outside the list
    prompts.expectMessage(QStringLiteral("El código no está en la lista."));
    guardada->Cmd_Click(0);
    EXPECT_EQ(prompts.messageCount(), 2);
    EXPECT_EQ(guardada->rolCierre(), DataScreen::Rol::Ninguno);
}

// The tenth line is refused by the store: the window stays open and says why.
TEST(F_PRORRATA, LaDecimaLineaSeRechaza) {
    FakePrompts prompts;
    Declaracion390 d;
    for (int orden : {3, 5, 6, 7, 8, 9})
        d.e.Linea(2007, 1, orden);
    auto w = d.Ventana();
    rellenar(*w);
    prompts.expectMessage(QStringLiteral("Máximo de 9 prorratas"));
    w->Cmd_Click(0);
    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Prorratas"));
    EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Ninguno);
    EXPECT_EQ(d.e.Claves(QStringLiteral("PRORRATA")).size(), 9);
}

// A failure inside the window is told under the title of the procedure that
// met it: the load (the caption), leaving a box, screen to memory and back,
// and the buttons (an empty title). The component each step needs is
// released to make it fail.
TEST(F_PRORRATA, CadaFalloLlevaElTituloDeSuProcedimiento) {
    const QString kCaption = QStringLiteral("Línea de prorrata");
    struct Caso {
        const char* nombre;
        bool antesDeAbrir; // released before the window loads
        std::function<void(VarGlobal&)> liberar;
        std::function<void(F_PRORRATA&)> accion;
        QStringList titulos;
    };
    const Caso casos[] = {
        {"loading without the screen component",
         true,
         [](VarGlobal& g) { g.objGestorPantallas.Liberar(); },
         [](F_PRORRATA&) {},
         {kCaption, kCaption, QStringLiteral("MEM_PAN")}},
        {"leaving the activity code without the tax component",
         false,
         [](VarGlobal& g) { g.objGestorIVA.Liberar(); },
         [](F_PRORRATA& w) { escribir(w, 0, QStringLiteral("011")); },
         {QStringLiteral("txt_lost_focus")}},
        {"Aceptar without the screen component",
         false,
         [](VarGlobal& g) { g.objGestorPantallas.Liberar(); },
         [](F_PRORRATA& w) { w.Cmd_Click(0); },
         {QStringLiteral("PAN_MEM")}},
        {"Aceptar without the error component",
         false,
         [](VarGlobal& g) { g.objGestorErrores.Liberar(); },
         [](F_PRORRATA& w) { w.Cmd_Click(0); },
         {QString()}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FakePrompts prompts;
        Declaracion390 d;
        prompts.allowUnexpected(true);
        if (k.antesDeAbrir) k.liberar(varGlobal());
        auto w = d.Ventana();
        if (!k.antesDeAbrir) k.liberar(varGlobal());
        k.accion(*w);
        QStringList titulos;
        for (const auto& c : prompts.calls())
            titulos << c.title;
        EXPECT_EQ(titulos, k.titulos);
        for (const auto& c : prompts.calls())
            EXPECT_EQ(c.style, Msg::Information) << c.text.toStdString();
        EXPECT_EQ(w->rolCierre(), DataScreen::Rol::Ninguno);
    }
}
