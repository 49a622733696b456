// The entry box driven by real key presses, offscreen.
#include "library/ctlTextBox.h"
#include "PantallaPrueba.h"
#include "core/StandardTexts.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Configuracion {
    const char* formato;
    bool signo = false;
    bool mayusculas = false;
    bool cualquiera = true;
    bool letras = false;
    bool digitos = false;
    bool espacios = false;
    const char* otros = "";
    const char* prohibidos = "";
};

void configurar(ctlTextBox& caja, const Configuracion& c) {
    caja.strFormato(QString::fromUtf8(c.formato));
    caja.booSigno(c.signo);
    caja.booMayusculas(c.mayusculas);
    caja.booCualquierCaracter = c.cualquiera;
    caja.booAlfabeticos = c.letras;
    caja.booDigitos = c.digitos;
    caja.booEspacios = c.espacios;
    caja.strOtrosCaracteres = QString::fromUtf8(c.otros);
    caja.strProhibidos = QString::fromUtf8(c.prohibidos);
    caja.lngMaxLength(50);
}

struct CasoTecla {
    Configuracion config;
    const char* tecleado;
    const char* esperado;
};
void PrintTo(const CasoTecla& c, std::ostream* os) {
    *os << c.config.formato << ": \"" << c.tecleado << "\" -> \"" << c.esperado << "\"";
}

class Teclas : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(Teclas, AcceptsRefusesOrUpperCasesEachTypedCharacter) {
    const CasoTecla& c = GetParam();
    ctlTextBox caja;
    configurar(caja, c.config);
    teclear(caja, QString::fromUtf8(c.tecleado));
    EXPECT_EQ(caja.Text(), QString::fromUtf8(c.esperado)) << c.config.formato << " typed " << c.tecleado;
}

INSTANTIATE_TEST_SUITE_P(
    PorTipo, Teclas,
    ::testing::Values(
        // Amounts: digits, "," and "." any number of times; "-" only with the sign flag.
        CasoTecla{{"IMPORTE"}, "12-3,4.5a", "123,4.5"}, CasoTecla{{"IMPORTE", true}, "-1-2,,", "-1-2,,"},
        CasoTecla{{"NUMERO"}, "a1b2 3", "123"},
        // Codes: digits only, "ñ" passes the first steps and is then refused.
        CasoTecla{{"CODIGO"}, "12ñ3a-", "123"},
        // Dates and times accept everything but the always-refused characters.
        CasoTecla{{"FECHA"}, "01/02/2007 x", "01/02/2007 x"}, CasoTecla{{"HORA"}, "12:30<>", "12:30"},
        CasoTecla{{"TEXTO"}, "a<b>[c]'d\"e|f*g", "abcdefg"},
        // Accented letters, the c with cedilla and the euro sign never enter; "ñ" and "Ñ" do.
        CasoTecla{{"TEXTO"}, "áéçü€ñÑ", "ñÑ"}, CasoTecla{{"FECHA"}, "€1", "1"},
        // Letters only: "ñ" is a letter, digits and blanks are not.
        CasoTecla{{"TEXTO", false, false, false, true}, "añ1 b", "añb"},
        CasoTecla{{"TEXTO", false, true, false, true}, "añ1 b", "AÑB"},
        CasoTecla{{"TEXTO", false, true}, "ab c", "AB C"},
        CasoTecla{{"TEXTO", false, false, false, true, true, true}, "a 1-", "a 1"},
        CasoTecla{{"TEXTO", false, false, false, true, false, false, "-"}, "a-b.c", "a-bc"},
        // Upper case is for text boxes alone.
        CasoTecla{{"CODIGO", false, true}, "1a", "1"},
        // Forbidden characters are refused in every kind.
        CasoTecla{{"TEXTO", false, false, true, false, false, false, "", "xy"}, "axbyc", "abc"},
        CasoTecla{{"IMPORTE", false, false, true, false, false, false, "", "5"}, "1535", "13"}));

TEST(ctlTextBoxTeclado, TheLengthLimitRefusesTypingUnlessTextIsSelected) {
    ctlTextBox caja;
    configurar(caja, {"TEXTO"});
    caja.lngMaxLength(5);
    caja.Text(QStringLiteral("12345"));
    teclear(caja, QStringLiteral("6"));
    EXPECT_EQ(caja.Text(), QStringLiteral("12345"));
    caja.txt()->setSelection(0, 1);
    teclear(caja, QStringLiteral("9"));
    EXPECT_EQ(caja.Text(), QStringLiteral("92345"));
    QTest::keyClick(caja.txt(), Qt::Key_End);
    QTest::keyClick(caja.txt(), Qt::Key_Backspace);
    EXPECT_EQ(caja.Text(), QStringLiteral("9234"));

    // A length of 0 is a limit of 0: nothing can be typed while nothing is selected.
    ctlTextBox sinLongitud;
    teclear(sinLongitud, QStringLiteral("a1"));
    EXPECT_EQ(sinLongitud.Text(), QString());
}

TEST(ctlTextBoxTeclado, LineBreaksAndClipboardKeysFollowTheFilter) {
    ctlTextBox importe, texto;
    configurar(importe, {"IMPORTE"});
    configurar(texto, {"TEXTO"});
    for (ctlTextBox* caja : {&importe, &texto}) {
        caja->Text(QStringLiteral("1"));
        QTest::keyClick(caja->txt(), Qt::Key_Return);
        QTest::keyClick(caja->txt(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(caja->txt()->text(), QStringLiteral("1"));
    }
    QApplication::clipboard()->setText(QStringLiteral("99"));
    // A box with an accepted set refuses the paste key, as it refuses any control character.
    QTest::keySequence(importe.txt(), QKeySequence::Paste);
    EXPECT_EQ(importe.Text(), QStringLiteral("1"));
    if (QApplication::clipboard()->text() == QLatin1String("99")) {
        QTest::keySequence(texto.txt(), QKeySequence::Paste);
        EXPECT_EQ(texto.Text(), QStringLiteral("199"));
    }
}

TEST(ctlTextBoxTeclado, ADigitThatWouldOverflowTheIntegerRoomIsRefused) {
    ctlTextBox caja;
    configurar(caja, {"IMPORTE", true});
    caja.lngNumeroMaximoDigitos = 10;
    caja.lngDecimales = 2;
    teclear(caja, QStringLiteral("-123456789,555"));
    EXPECT_EQ(caja.Text(), QStringLiteral("-12345678,555")); // decimals are cut when the box is left

    // A separator that would turn the decimals into integer digits is refused too.
    ctlTextBox corta;
    configurar(corta, {"NUMERO"});
    corta.lngNumeroMaximoDigitos = 3;
    corta.lngDecimales = 2;
    teclear(corta, QStringLiteral("1.5.7"));
    EXPECT_EQ(corta.Text(), QStringLiteral("1.57"));
}

// Every way text reaches the box besides typing. The paste keys and the
// context menu's paste go through the application clipboard, which the
// offscreen platform keeps in the process.
const std::pair<const char*, std::function<void(QLineEdit*, const QString&)>> kEntradas[] = {
    {"Ctrl+V",
     [](QLineEdit* t, const QString& s) {
         QApplication::clipboard()->setText(s);
         ASSERT_EQ(QApplication::clipboard()->text(), s) << "no clipboard";
         QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](QLineEdit* t, const QString& s) {
         QApplication::clipboard()->setText(s);
         ASSERT_EQ(QApplication::clipboard()->text(), s) << "no clipboard";
         QTest::keyClick(t, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"context menu",
     [](QLineEdit* t, const QString& s) {
         QApplication::clipboard()->setText(s);
         ASSERT_EQ(QApplication::clipboard()->text(), s) << "no clipboard";
         t->paste(); // the slot the menu's "Paste" entry calls
     }},
    {"drop",
     [](QLineEdit* t, const QString& s) {
         QMimeData datos;
         datos.setText(s);
         const QPointF alFinal(t->width() - 2, t->height() / 2.0);
         QDragEnterEvent entrar(alFinal.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(t, &entrar);
         QDragMoveEvent mover(alFinal.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(t, &mover);
         QDropEvent soltar(alFinal, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(t, &soltar);
         ASSERT_TRUE(soltar.isAccepted()) << "drop not taken";
     }},
};

const QString kNoCabe = QStringLiteral("No se ha pegado el texto: no cabe entero en esta casilla.");

// Lets the box tell what it refused: its message comes once the edit is undone.
void avisos() {
    QApplication::processEvents();
}

// Box 1 of a shown form, configured, with the focus.
ctlTextBox& cajaEnfocada(FormPrueba& form, const Configuracion& config, int largo = 50) {
    mostrarActiva(form);
    ctlTextBox& caja = *form.txt(1);
    configurar(caja, config);
    caja.lngMaxLength(largo);
    caja.Enfocar();
    return caja;
}

TEST(ctlTextBoxEntradas, PastedOrDroppedTextThatDoesNotFitIsRefusedWholeWithAMessage) {
    for (const auto& [via, meter] : kEntradas) {
        SCOPED_TRACE(via);
        FakePrompts prompts;
        FormPrueba form;
        ctlTextBox& caja = cajaEnfocada(form, {"TEXTO"}, 5);
        teclear(caja, QStringLiteral("12"));
        prompts.expectMessage(kNoCabe);
        meter(caja.txt(), QStringLiteral("abcdef"));
        avisos();
        EXPECT_EQ(caja.txt()->text(), QStringLiteral("12")); // nothing of it, never a part
        EXPECT_EQ(prompts.last().title, form.windowTitle());
        meter(caja.txt(), QStringLiteral("abc"));
        avisos();
        EXPECT_EQ(caja.txt()->text(), QStringLiteral("12abc"));

        // A text written by code is taken whole, and still nothing more enters
        // after it (the paste keys of a full box are refused as keys).
        caja.Text(QStringLiteral("1234567"));
        EXPECT_EQ(caja.Text(), QStringLiteral("1234567"));
        caja.txt()->end(false);
        if (!QString::fromUtf8(via).contains(QLatin1Char('+'))) prompts.expectMessage(kNoCabe);
        meter(caja.txt(), QStringLiteral("8"));
        avisos();
        EXPECT_EQ(caja.Text(), QStringLiteral("1234567"));
    }
}

// An amount box as the screen component makes it for an amount field:
// length 15, thirteen digits, two of them decimals.
ctlTextBox& importeDePantalla(FormPrueba& form) {
    mostrarActiva(form);
    ctlTextBox& caja = *form.txt(1);
    configurar(caja, {"IMPORTE", true});
    caja.lngMaxLength(15);
    caja.lngNumeroMaximoDigitos = 13;
    caja.lngDecimales = 2;
    caja.Enfocar();
    return caja;
}

TEST(ctlTextBoxEntradas, TheLengthOfAnAmountCountsItsDigitsNotItsSeparators) {
    FakePrompts prompts;
    FormPrueba form;
    ctlTextBox& caja = importeDePantalla(form);
    teclear(caja, QStringLiteral("1.234.567.890,12"));
    EXPECT_EQ(caja.txt()->text(), QStringLiteral("1.234.567.890,12"));
    form.otro->setFocus();
    EXPECT_EQ(caja.txt()->text(), QStringLiteral("1.234.567.890,12"));
    // Fifteen digits and the sign fill it; a digit more is refused, a separator is not.
    caja.Text(QString());
    caja.Enfocar();
    teclear(caja, QStringLiteral("-12345678901,2345"));
    EXPECT_EQ(caja.txt()->text(), QStringLiteral("-12345678901,234"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ctlTextBoxEntradas, APastedAmountIsTakenWholeOrRefusedNeverCut) {
    struct Caso {
        const char* pegado;
        const char* resultado; // "" refused
    };
    const Caso casos[] = {
        {"1.234.567.890,12", "1.234.567.890,12"},
        {"-98.765,43", "-98.765,43"},
        {"12345678901234567890", ""}, // twenty digits
        {"123456789012", ""},         // beyond the integer room of eleven
        {"1234,567", ""},             // a decimal more than the box keeps
        {"1.234", ""},                // one point: three decimals
    };
    for (const auto& [via, meter] : kEntradas) {
        if (QString::fromUtf8(via).contains(QLatin1Char('+')))
            continue; // an amount box refuses the paste keys
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(via) + " " + c.pegado);
            FakePrompts prompts;
            FormPrueba form;
            ctlTextBox& caja = importeDePantalla(form);
            caja.txt()->deselect();
            const bool cabe = *c.resultado != 0;
            if (!cabe) prompts.expectMessage(kNoCabe);
            meter(caja.txt(), QString::fromUtf8(c.pegado));
            avisos();
            EXPECT_EQ(caja.txt()->text(), QString::fromUtf8(c.resultado));
            EXPECT_EQ(prompts.messageCount(), cabe ? 0 : 1);
        }
    }
}

TEST(ctlTextBoxEntradas, PastedTextPassesTheFilterOfTypedText) {
    struct Caso {
        Configuracion config;
        const char* pegado;
        const char* resultado; // "" refused
        const char* rechazados;
    };
    const Caso casos[] = {
        // A name box: capitals, as typing gives them.
        {{"TEXTO", false, true}, "garcia ñuñez", "GARCIA ÑUÑEZ", ""},
        // Characters that typing never lets in refuse the whole text.
        {{"TEXTO", false, true}, "garcía lópez", "", "í ó"},
        {{"TEXTO"}, "5 €", "", "€"},
        {{"TEXTO"}, "a<b>", "", "< >"},
        {{"TEXTO", false, false, false, true}, "ab1", "", "1"},
        {{"TEXTO", false, false, true, false, false, false, "", "x"}, "axb", "", "x"},
        {{"CODIGO"}, "12a", "", "a"},
        {{"IMPORTE"}, "-5", "", "-"},
    };
    for (const auto& [via, meter] : kEntradas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(via) + " " + c.pegado);
            FakePrompts prompts;
            FormPrueba form;
            ctlTextBox& caja = cajaEnfocada(form, c.config);
            // A box with an accepted set refuses the paste keys as typed control characters.
            if (QString::fromUtf8(via).contains(QLatin1Char('+')) && !caja.strCaracteresAceptados().isEmpty())
                continue;
            const bool cabe = *c.resultado != 0;
            if (!cabe)
                prompts.expectMessage(
                    QStringLiteral("No se ha pegado el texto: esta casilla no admite estos caracteres: ") +
                    QString::fromUtf8(c.rechazados) + QLatin1Char('.'));
            meter(caja.txt(), QString::fromUtf8(c.pegado));
            avisos();
            EXPECT_EQ(caja.txt()->text(), QString::fromUtf8(c.resultado));
        }
    }
    // In Basque, the same message in Basque.
    setStandardTextsLanguage(QStringLiteral("E"));
    FakePrompts prompts;
    FormPrueba form;
    ctlTextBox& caja = cajaEnfocada(form, {"TEXTO"}, 3);
    prompts.expectMessage(
        QStringLiteral("Ez da testua itsatsi: lauki honek ez ditu karaktere hauek onartzen: €."));
    caja.txt()->insert(QStringLiteral("€"));
    avisos();
    prompts.expectMessage(QStringLiteral("Ez da testua itsatsi: ez da osorik sartzen lauki honetan."));
    caja.txt()->insert(QStringLiteral("abcd"));
    avisos();
    setStandardTextsLanguage(QStringLiteral("C"));
    EXPECT_EQ(caja.txt()->text(), QString());
}

// An amount box of ten digits, two of them decimals, with the focus.
ctlTextBox& importeEnfocado(FormPrueba& form) {
    mostrarActiva(form);
    ctlTextBox& caja = *form.txt(1);
    configurar(caja, {"IMPORTE"});
    caja.lngNumeroMaximoDigitos = 10;
    caja.lngDecimales = 2;
    caja.Enfocar();
    return caja;
}

TEST(ctlTextBoxEntradas, RemovingTheDecimalCommaCannotOverflowTheIntegerRoom) {
    FormPrueba form;
    ctlTextBox& caja = importeEnfocado(form);
    const QString lleno = QStringLiteral("1234567,89");
    teclear(caja, lleno);
    ASSERT_EQ(caja.txt()->text(), lleno);
    int cambios = 0;
    QObject::connect(&caja, &ctlTextBox::Change, [&] { ++cambios; });

    caja.txt()->setCursorPosition(7);
    QTest::keyClick(caja.txt(), Qt::Key_Delete);
    caja.txt()->setCursorPosition(8);
    QTest::keyClick(caja.txt(), Qt::Key_Backspace);
    caja.txt()->setSelection(7, 1); // the comma cut through the context menu
    caja.txt()->cut();
    caja.txt()->setSelection(7, 1); // the comma typed over
    teclear(caja, QStringLiteral("1"));
    EXPECT_EQ(caja.txt()->text(), lleno);
    EXPECT_EQ(cambios, 0); // a refused edit is no change

    // Where the integer digits fit without the comma, it may go.
    caja.Text(QStringLiteral("123456,78"));
    caja.txt()->setCursorPosition(6);
    QTest::keyClick(caja.txt(), Qt::Key_Delete);
    EXPECT_EQ(caja.txt()->text(), QStringLiteral("12345678"));
}

struct CasoSalida {
    int digitos;
    int decimales;
    const char* formato;
    const char* tecleado;
    const char* resultado;
};
void PrintTo(const CasoSalida& c, std::ostream* os) {
    *os << c.formato << " " << c.digitos << "," << c.decimales << ": \"" << c.tecleado << "\" -> \""
        << c.resultado << "\"";
}

class SalidaDeCaja : public ::testing::TestWithParam<CasoSalida> {};

TEST_P(SalidaDeCaja, LeavingTheBoxCutsExcessDecimalsOnly) {
    const CasoSalida& c = GetParam();
    FormPrueba form;
    mostrarActiva(form);
    ctlTextBox& caja = *form.txt(0);
    caja.strFormato(QString::fromUtf8(c.formato));
    caja.booSigno(true);
    caja.lngNumeroMaximoDigitos = c.digitos;
    caja.lngDecimales = c.decimales;
    caja.Enfocar();
    caja.txt()->setText(QString::fromUtf8(c.tecleado));
    int cambios = 0;
    QObject::connect(&caja, &ctlTextBox::Change, [&] { ++cambios; });
    form.otro->setFocus();
    EXPECT_EQ(caja.txt()->text(), QString::fromUtf8(c.resultado)) << c.tecleado;
    EXPECT_EQ(cambios, QString::fromUtf8(c.tecleado) == QString::fromUtf8(c.resultado) ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Recortes, SalidaDeCaja,
    ::testing::Values(
        CasoSalida{10, 2, "IMPORTE", "1.234.567,891", "1234567,89"},
        // The integer part is never cut: the validation refuses what does not fit.
        CasoSalida{10, 2, "IMPORTE", "123456789", "123456789"},
        CasoSalida{10, 2, "IMPORTE", "-123456789,5", "-123456789,5"},
        CasoSalida{10, 2, "IMPORTE", "+123456789", "+123456789"},
        CasoSalida{10, 2, "IMPORTE", "123456789,123", "123456789,12"},
        CasoSalida{10, 2, "IMPORTE", "1.555", "1,55"}, CasoSalida{10, 2, "IMPORTE", "1.234", "1,23"},
        CasoSalida{10, 2, "IMPORTE", "12,5", "12,5"}, CasoSalida{10, 2, "IMPORTE", "1.234.567", "1.234.567"},
        CasoSalida{10, 2, "IMPORTE", "1,2,3,4", "1,23"}, CasoSalida{10, 2, "NUMERO", ",12345", "0,12"},
        CasoSalida{10, 2, "IMPORTE", "-,12345", "-0,12"}, CasoSalida{10, 2, "IMPORTE", "12-34", "12-34"},
        CasoSalida{5, 0, "IMPORTE", "12,5", "12"}, CasoSalida{5, 0, "IMPORTE", ",5", "0"},
        CasoSalida{0, 0, "IMPORTE", "1,23456", "1,23456"}, CasoSalida{10, 2, "TEXTO", "1,23456", "1,23456"}));

TEST(ctlTextBoxFoco, FocusPaintsWhiteOnBlueAndRecordsTheTextUntrimmed) {
    FormPrueba form;
    mostrarActiva(form);
    ctlTextBox& caja = *form.txt(1);
    caja.txt()->setText(QStringLiteral("  7 "));
    caja.Enfocar();
    EXPECT_TRUE(caja.txt()->hasFocus());
    EXPECT_EQ(caja.strValorGotFocus, QStringLiteral("  7 "));
    EXPECT_EQ(caja.txt()->selectedText(), QStringLiteral("  7 "));
    EXPECT_EQ(caja.lngBackColor(), 0xFF0000);
    EXPECT_EQ(caja.txt()->palette().color(QPalette::Active, QPalette::Text), QColor(255, 255, 255));
    // Asked again while it has the focus, the box records and selects its text anew.
    caja.txt()->setText(QStringLiteral("8"));
    caja.Enfocar();
    EXPECT_EQ(caja.strValorGotFocus, QStringLiteral("8"));
    EXPECT_EQ(caja.txt()->selectedText(), QStringLiteral("8"));
    form.otro->setFocus();
    EXPECT_FALSE(caja.txt()->hasSelectedText());
    EXPECT_EQ(caja.lngBackColor(), 0xFFFFFF);
    EXPECT_EQ(caja.txt()->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 0));
}

TEST(ctlTextBoxFoco, AnotherWindowTakingTheFocusIsNoLossOfFocus) {
    FormPrueba form;
    mostrarActiva(form);
    ctlTextBox& caja = *form.txt(1);
    int entradas = 0, salidas = 0;
    QObject::connect(&caja, &ctlTextBox::GotFocus, [&] { ++entradas; });
    QObject::connect(&caja, &ctlTextBox::LostFocus, [&] { ++salidas; });
    caja.Enfocar();
    EXPECT_EQ(entradas, 1);

    QWidget caja2; // a message box or a pick list
    mostrarActiva(caja2);
    EXPECT_EQ(salidas, 0);
    EXPECT_EQ(caja.lngBackColor(), 0xFF0000);
    caja2.hide();
    mostrarActiva(form);
    EXPECT_EQ(entradas, 1);

    form.txt(2)->Enfocar();
    EXPECT_EQ(salidas, 1);
    EXPECT_EQ(caja.lngBackColor(), 0xFFFFFF);
}

TEST(ctlTextBoxFoco, TheBoxLeftRunsItsLeaveBeforeTheNextOneEnters) {
    FormPrueba form;
    mostrarActiva(form);
    form.otro->setFocus();
    QStringList orden;
    for (int i : {0, 1}) {
        QObject::connect(form.txt(i), &ctlTextBox::GotFocus,
                         [&orden, i] { orden << QStringLiteral("in%1").arg(i); });
        QObject::connect(form.txt(i), &ctlTextBox::LostFocus,
                         [&orden, i] { orden << QStringLiteral("out%1").arg(i); });
    }
    form.txt(1)->Enfocar();
    form.txt(0)->Enfocar();
    QTest::keyClick(form.txt(0)->txt(), Qt::Key_Tab);
    EXPECT_EQ(orden, (QStringList{"in1", "out1", "in0", "out0", "in1"}));
}

// A leave step that sends the focus on itself (to a box its transfer has
// just opened) takes it from the box the move was for: that box is neither
// entered nor left, and only the step's box is painted as having it.
TEST(ctlTextBoxFoco, ALeaveStepThatSendsTheFocusOnTakesItFromTheBoxTheMoveWasFor) {
    FormPrueba form;
    mostrarActiva(form);
    form.txt(0)->Enfocar();
    QStringList orden;
    for (int i : {0, 1, 2, 3}) {
        QObject::connect(form.txt(i), &ctlTextBox::GotFocus,
                         [&orden, i] { orden << QStringLiteral("in%1").arg(i); });
        QObject::connect(form.txt(i), &ctlTextBox::LostFocus,
                         [&orden, i] { orden << QStringLiteral("out%1").arg(i); });
    }
    QObject::connect(form.txt(0), &ctlTextBox::LostFocus, [&form] { form.txt(2)->SetFocus(); });
    QTest::keyClick(form.txt(0)->txt(), Qt::Key_Tab);
    EXPECT_EQ(orden, (QStringList{"out0", "in2"}));
    EXPECT_TRUE(form.txt(2)->txt()->hasFocus());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(form.txt(i)->lngBackColor(), i == 2 ? 0xFF0000 : 0xFFFFFF) << i;
    QTest::keyClick(form.txt(2)->txt(), Qt::Key_Tab);
    EXPECT_EQ(orden, (QStringList{"out0", "in2", "out2", "in3"}));
}

TEST(ctlTextBoxMiembros, TextCodesKindsAndAppearance) {
    ctlTextBox caja;
    int cambios = 0;
    QObject::connect(&caja, &ctlTextBox::Change, [&] { ++cambios; });
    caja.Text(QStringLiteral("  Hola  "));
    EXPECT_EQ(caja.txt()->text(), QStringLiteral("Hola"));
    caja.Text(QStringLiteral("Hola "));
    EXPECT_EQ(cambios, 1); // the same text raises nothing
    caja.txt()->setText(QStringLiteral(" x "));
    EXPECT_EQ(caja.Text(), QStringLiteral("x"));

    caja.strCodigo(QStringLiteral(" ab "));
    EXPECT_EQ(caja.strCodigo(), QStringLiteral("AB"));
    const std::pair<const char*, int> codigos[] = {{"12.5", 12}, {"13.5", 14},      {"x", 0},
                                                   {"", 0},      {"-2.5", -2},      {"7abc", 7},
                                                   {" 1 2", 12}, {"99999999999", 0}};
    for (const auto& [codigo, numero] : codigos) {
        caja.strCodigo(QString::fromUtf8(codigo));
        EXPECT_EQ(caja.lngCodigo(), numero) << codigo;
    }

    caja.strFormato(QStringLiteral("importe "));
    EXPECT_EQ(caja.strCaracteresAceptados(), QStringLiteral("0123456789,."));
    caja.booSigno(true);
    EXPECT_EQ(caja.strCaracteresAceptados(), QStringLiteral("0123456789,.-"));
    caja.strFormato(QStringLiteral("foo"));
    EXPECT_EQ(caja.strCaracteresAceptados(), QString());
    caja.booCualquierCaracter = false;
    caja.booDigitos = true;
    caja.booAlfabeticos = true;
    caja.booEspacios = true;
    caja.strOtrosCaracteres = QStringLiteral("-");
    EXPECT_EQ(caja.strCaracteresAceptados(),
              QStringLiteral("0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz -"));

    caja.intAlineacion(1);
    EXPECT_TRUE(caja.txt()->alignment() & Qt::AlignRight);
    caja.intAlineacion(2);
    EXPECT_TRUE(caja.txt()->alignment() & Qt::AlignHCenter);
    caja.lngBackColor(0x00FF00);
    EXPECT_EQ(caja.lngBackColor(), 0x00FF00);
    caja.Enabled(false);
    EXPECT_FALSE(caja.Enabled());
    EXPECT_EQ(caja.lngBackColor(), 0xFFFFFF);
    caja.booTabStop(false);
    EXPECT_FALSE(caja.booTabStop());
}

TEST(ctlTextBoxMiembros, ALockedBoxTakesNeitherTypingNorFocus) {
    FormPrueba form;
    mostrarActiva(form);
    ctlTextBox& caja = *form.txt(1);
    configurar(caja, {"TEXTO"});
    caja.Text(QStringLiteral("fijo"));
    caja.Bloquear(true);
    teclear(caja, QStringLiteral("x"));
    EXPECT_EQ(caja.Text(), QStringLiteral("fijo"));
    caja.Enfocar();
    EXPECT_FALSE(caja.txt()->hasFocus());
    caja.Bloquear(false);
    caja.Enfocar();
    EXPECT_TRUE(caja.txt()->hasFocus());
    teclear(caja, QStringLiteral("otro"));
    EXPECT_EQ(caja.Text(), QStringLiteral("otro"));
}

} // namespace
