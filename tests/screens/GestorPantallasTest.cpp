// The screen component over the screen definitions of the reference database.
#include "PantallaPrueba.h"
#include "components/GrupoControles.h"
#include "components/impl/pantallas/PantallaInicioVentana.h"
#include "support/FakePrompts.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Pantallas : public ::testing::Test {
protected:
    // The form is shown and made active before binding, so the focus checks further down can hold;
    // ConfigurarCampos then binds its boxes to the F_PRUEBA screen with Spanish ("C") texts, so
    // every test starts with bound controls.
    void SetUp() override {
        mostrarActiva(form);
        // Binding takes the field rules from the environment's object manager, which is the same
        // manager the helpers below use to read and write the data set.
        pantallas().ConfigurarCampos(&form, *entorno.objetos, QStringLiteral("F_PRUEBA"),
                                     QStringLiteral("C"));
    }
    GestorPantallasBD& pantallas() { return *entorno.pantallas; }
    PantallaGestionadaPtr prueba() { return pantallas().colPantallas(QStringLiteral("F_PRUEBA")); }
    // Moves every bound control's value from screen to memory. The screen is looked up again on
    // each call. It returns false when some field cannot move, as the test of refused fields
    // shows.
    bool aMemoria() { return prueba()->booPAN_MEM(&form, datos, gestor, QStringLiteral("C")); }
    // Moves memory to screen, the other way from aMemoria. It returns false when the data set
    // lacks an object the screen binds.
    bool aPantalla() { return prueba()->boomem_pan(&form, datos, gestor, QStringLiteral("C")); }
    // Reads a field through the object manager from the data set's object of that name. The object
    // must exist in datos, since its pointer is dereferenced unchecked.
    Value campo(const char* objeto, const char* nombre) {
        return gestor->vntValor(QLatin1String(objeto), QLatin1String(nombre),
                                *datos->object(QLatin1String(objeto)));
    }
    void asignar(const char* objeto, const char* nombre, const Value& v) {
        gestor->AsignarValor(QLatin1String(objeto), QLatin1String(nombre), v,
                             *datos->object(QLatin1String(objeto)));
    }

    // The members are initialised in declaration order, so entorno is built before datos and
    // gestor are taken from it; moving it below them would read an unbuilt environment.
    EntornoPantallas entorno;
    FormPrueba form;
    DataSetPtr datos = entorno.datosNuevos();
    GestorObjetosPtr gestor = entorno.objetos;
};

TEST_F(Pantallas, TheTestScreenGetsItsTextsInSpanishAndInBasque) {
    auto textos = pantallas().colPantallasInicio(QStringLiteral("f_prueba"));
    // "C" gives the Spanish texts of the definition. The same form is reinitialised in place below
    // with "E".
    ASSERT_TRUE(textos->booInicializarPantalla(&form, QStringLiteral("C"), true));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pantalla de prueba"));
    EXPECT_EQ(form.lbl(0)->text(), QStringLiteral("Declarante"));
    EXPECT_EQ(form.Cmd(1)->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(form.fra(0)->title(), QStringLiteral("Sección"));
    EXPECT_EQ(form.chk(0)->text(), QStringLiteral("Cuotas introducidas a mano"));

    ASSERT_TRUE(textos->booInicializarPantalla(&form, QStringLiteral("E"), true));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Proba-pantaila"));
    EXPECT_EQ(form.lbl(0)->text(), QStringLiteral("Aitortzailea"));
    EXPECT_EQ(form.Cmd(1)->text(), QStringLiteral("&Utzi"));
    EXPECT_EQ(form.fra(0)->title(), QStringLiteral("Atala"));
    EXPECT_EQ(form.lbl(2)->text(), QStringLiteral("Base imponible")); // no Basque text: the Spanish one

    // An unknown screen name throws from both lookups instead of returning an empty screen.
    EXPECT_THROW(pantallas().colPantallasInicio(QStringLiteral("F_NINGUNA")), RuntimeError);
    EXPECT_THROW(pantallas().colPantallas(QStringLiteral("F_NINGUNA")), RuntimeError);
}

// A bare main window with menus and actions named as the MDI definition expects. Each starts with
// the text "_", so every assertion proves the definition set the text.
TEST(PantallaMDI, TheMainWindowMenusGetTheirTextsInBothLanguages) {
    EntornoPantallas entorno;
    QMainWindow mdi;
    auto menu = [&](QWidget* padre, const char* nombre) {
        auto* m = new QMenu(QStringLiteral("_"), padre);
        m->setObjectName(QLatin1String(nombre));
        return m;
    };
    auto accion = [&](QMenu* m, const QString& nombre) {
        QAction* a = m->addAction(QStringLiteral("_"));
        a->setObjectName(nombre);
        return a;
    };
    QMenu* declarante = menu(&mdi, "MnuDeclarante");
    mdi.menuBar()->addMenu(declarante);
    // Names the four actions through GrupoControles::strNombre with indexes 0 to 3, so
    // control<QAction>(&mdi, "mnuDec", 3) finds the last of them.
    for (int i = 0; i < 4; ++i)
        accion(declarante, GrupoControles::strNombre(QStringLiteral("mnuDec"), i));
    QMenu* util = menu(&mdi, "mnuUtil");
    mdi.menuBar()->addMenu(util);
    accion(util, QStringLiteral("mnuHacerCop"));
    QMenu* idioma = menu(util, "mnuIdioma");
    util->addMenu(idioma);
    QAction* euskera = accion(idioma, QStringLiteral("mnuIdEus"));
    // An action placed straight on the menu bar, outside any menu, is reached by name too.
    QAction* internet = mdi.menuBar()->addAction(QStringLiteral("_"));
    internet->setObjectName(QStringLiteral("mnuInternet"));

    auto textos = entorno.pantallas->colPantallasInicio(QStringLiteral("MDI"));
    textos->booInicializarPantalla(&mdi, QStringLiteral("C"), false);
    EXPECT_EQ(mdi.windowTitle(), QStringLiteral("Orvandia - I.V.A. 2005-2007"));
    EXPECT_EQ(declarante->title(), QStringLiteral("&Declarante"));
    EXPECT_EQ(GrupoControles::control<QAction>(&mdi, "mnuDec", 3)->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(idioma->title(), QStringLiteral("Idioma"));
    EXPECT_EQ(euskera->text(), QStringLiteral("Euskera"));
    EXPECT_EQ(internet->text(), QStringLiteral("&Impresión/Internet"));

    textos->booInicializarPantalla(&mdi, QStringLiteral("E"), false);
    EXPECT_EQ(mdi.windowTitle(), QStringLiteral("Orvandia - B.E.Z. 2005-2007"));
    EXPECT_EQ(declarante->title(), QStringLiteral("&Aitortzailea"));
    EXPECT_EQ(GrupoControles::control<QAction>(&mdi, "mnuDec", 3)->text(), QStringLiteral("I&rten"));
    EXPECT_EQ(util->title(), QStringLiteral("&Tresnak"));
    EXPECT_EQ(euskera->text(), QStringLiteral("Euskara"));
}

TEST_F(Pantallas, BoundBoxesGetTheEntryRulesOfTheirFields) {
    // Each case gives a box index, the characters the box accepts, its digit limit and decimals,
    // the keys typed and the text left.
    struct Caso {
        int caja;
        const char* aceptados;
        int digitos;
        int decimales;
        const char* tecleado;
        const char* resultado;
    };
    // Traces: in case 0, "12a-b345678x9" loses '-', is upper-cased and is cut to 9 characters,
    // giving "12AB34567". In case 4, "20071" stops at four digits, giving "2007". In case 1, with
    // an empty accepted list, é and í are still dropped.
    const Caso casos[] = {
        // NIF: letters and digits, upper-cased, 9 characters.
        {0, "0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz", 0, 0, "12a-b345678x9",
         "12AB34567"},
        {1, "", 0, 0, "Pérez & Cía, S.A.", "Prez & Ca, S.A."},
        // An amount: signed, 2 decimals, 13 digits in a length of 15.
        {2, "0123456789,.-", 13, 2, "-1234,567", "-1234,567"},
        // A percentage: unsigned, 2 decimals, 6 digits (the comma does not
        // count); the third decimal goes when the box is left.
        {3, "0123456789,.", 5, 2, "-100,0056", "100,005"},
        // A year: 4 digits, no decimals.
        {4, "0123456789,.", 4, 0, "20071", "2007"},
        // A postal code shown as a code box by the screen.
        {5, "0123456789", 0, 0, "48a0012", "48001"},
    };
    for (const Caso& c : casos) {
        ctlTextBox& caja = *form.txt(c.caja);
        EXPECT_EQ(caja.strCaracteresAceptados(), QString::fromUtf8(c.aceptados)) << c.caja;
        EXPECT_EQ(caja.lngNumeroMaximoDigitos, c.digitos) << c.caja;
        EXPECT_EQ(caja.lngDecimales, c.decimales) << c.caja;
        // The box is cleared first so the length and digit limits count only this case's keys, not
        // the previous text.
        caja.Text(QString());
        teclear(caja, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(caja.Text(), QString::fromUtf8(c.resultado)) << c.caja;
    }
    // Amount boxes align right; text boxes do not.
    EXPECT_TRUE(form.txt(2)->txt()->alignment() & Qt::AlignRight);
    EXPECT_FALSE(form.txt(1)->txt()->alignment() & Qt::AlignRight);
}

TEST_F(Pantallas, AmountsGoToMemoryAsTheBoxReadsThemAndComeBackFormatted) {
    struct Caso {
        int caja;
        const char* tecleado;
        const char* objeto;
        const char* campo;
        Value memoria;
        const char* mostrado;
    };
    // Traces: "1.234,56" reads as 1234.56, with dots as thousands and the comma as decimal. "1.5"
    // reads as 1.5, but "1.234.567" reads as 1234567. "2,345" rounds to 2.35 and "-0,005" to
    // -0.01. An empty amount stores an empty Currency, while an empty year stores 0 and shows back
    // as "".
    const Caso casos[] = {
        {2, "1.234,56", "DECLARACION", "RG_BI4", Value(Currency::fromPlainText("1234.56")), "1.234,56"},
        {2, "1.5", "DECLARACION", "RG_BI4", Value(Currency::fromPlainText("1.5")), "1,50"},
        {2, "1.234.567", "DECLARACION", "RG_BI4", Value(Currency::fromPlainText("1234567")), "1.234.567,00"},
        {2, "", "DECLARACION", "RG_BI4", Value(Currency()), ""},
        {2, "-3", "DECLARACION", "RG_BI4", Value(Currency::fromPlainText("-3")), "-3,00"},
        {2, "2,345", "DECLARACION", "RG_BI4", Value(Currency::fromPlainText("2.35")), "2,35"},
        {2, "-0,005", "DECLARACION", "RG_BI4", Value(Currency::fromPlainText("-0.01")), "-0,01"},
        {3, "1234,5", "DECLARACION", "POR_VNZ", Value(Currency::fromPlainText("1234.5")), "1234,50"},
        {4, "2007", "DECLARACION", "EJERCICIO", Value(std::int32_t(2007)), "2007"},
        {4, "", "DECLARACION", "EJERCICIO", Value(std::int32_t(0)), ""},
        {0, "12345678Z", "DECLARANTE", "NIF", Value("12345678Z"), "12345678Z"},
        {1, "Ana  Pérez", "DECLARANTE", "NOMBRE", Value("Ana  Pérez"), "Ana  Pérez"},
    };
    for (const Caso& c : casos) {
        form.txt(c.caja)->Text(QString::fromUtf8(c.tecleado));
        ASSERT_TRUE(aMemoria()) << c.tecleado;
        EXPECT_EQ(campo(c.objeto, c.campo), c.memoria) << c.tecleado;
        // The box is overwritten before moving back, so the shown text is proved to come from
        // memory and not to be left over.
        form.txt(c.caja)->Text(QStringLiteral("basura"));
        ASSERT_TRUE(aPantalla());
        EXPECT_EQ(form.txt(c.caja)->Text(), QString::fromUtf8(c.mostrado)) << c.tecleado;
    }
}

TEST_F(Pantallas, CheckBoxesOptionGroupsAndLabelsMoveToo) {
    // Option boxes store their index plus one as text: opt(1) stores "2". Check boxes store "S"
    // when ticked and "N" when cleared.
    form.chk(0)->setChecked(true);
    form.opt(1)->setChecked(true);
    ASSERT_TRUE(aMemoria());
    EXPECT_EQ(campo("DECLARACION", "DEVEN_MANUAL"), Value("S"));
    EXPECT_EQ(campo("DECLARANTE", "ACT_CL"), Value("2"));
    form.chk(0)->setChecked(false);
    ASSERT_TRUE(aMemoria());
    EXPECT_EQ(campo("DECLARACION", "DEVEN_MANUAL"), Value("N"));

    const std::pair<const char*, bool> marcas[] = {{"S", true}, {"N", false}, {"", false}};
    for (const auto& [valor, marcada] : marcas) {
        // The box is first set opposite to the expected state, so each pass proves the screen set
        // it.
        form.chk(0)->setChecked(!marcada);
        asignar("DECLARACION", "DEVEN_MANUAL", Value(valor));
        ASSERT_TRUE(aPantalla());
        EXPECT_EQ(form.chk(0)->isChecked(), marcada) << valor;
    }

    asignar("DECLARANTE", "ACT_CL", Value("3"));
    asignar("DECLARANTE", "SIT_TRIB_CAS", Value("Régimen general"));
    ASSERT_TRUE(aPantalla());
    EXPECT_TRUE(form.opt(2)->isChecked());
    EXPECT_FALSE(form.opt(1)->isChecked());
    // A data label shows the stored field text as it is.
    EXPECT_EQ(form.LblDat(0)->text(), QStringLiteral("Régimen general"));

    // A value no option stands for leaves none chosen; the screen then stores "".
    asignar("DECLARANTE", "ACT_CL", Value(""));
    ASSERT_TRUE(aPantalla());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(form.opt(i)->isChecked()) << i;
    asignar("DECLARANTE", "ACT_CL", Value("1"));
    ASSERT_TRUE(aMemoria());
    EXPECT_EQ(campo("DECLARANTE", "ACT_CL"), Value(""));
}

// A value the screen shows as memory holds it goes back to memory as it
// was stored: the box trims what it shows, and an unticked box stands for
// both "" and "N". What the user changed, or a form the control does not
// stand for, takes the control's form.
TEST_F(Pantallas, ScreenToMemoryKeepsTheStoredFormOfWhatTheScreenShowsUnchanged) {
    // usuario runs between showing memory and moving back to it, as what the user did on the
    // screen.
    struct Caso {
        const char* objeto;
        const char* campo;
        Value guardado;
        std::function<void()> usuario; // what the user does after the screen showed memory
        Value memoria;
    };
    const std::vector<Caso> casos = {
        {"DECLARANTE", "NOMBRE", Value("  Ana Perez "), [] {}, Value("  Ana Perez ")},
        {"DECLARANTE", "NOMBRE", Value("  Ana"), [&] { form.txt(1)->Text(QStringLiteral("Ana B")); },
         Value("Ana B")},
        {"DECLARACION", "DEVEN_MANUAL", Value(""), [] {}, Value("")},
        {"DECLARACION", "DEVEN_MANUAL", Value("N"), [] {}, Value("N")},
        {"DECLARACION", "DEVEN_MANUAL", Value("S"), [] {}, Value("S")},
        {"DECLARACION", "DEVEN_MANUAL", Value(""), [&] { form.chk(0)->setChecked(true); }, Value("S")},
        {"DECLARACION", "DEVEN_MANUAL", Value("S"), [&] { form.chk(0)->setChecked(false); }, Value("N")},
        // A mark the box does not stand for goes to memory as the box shows it.
        {"DECLARACION", "DEVEN_MANUAL", Value("X"), [] {}, Value("N")},
        {"DECLARANTE", "ACT_CL", Value(" 2 "), [] {}, Value(" 2 ")},
        {"DECLARANTE", "ACT_CL", Value("2"), [&] { form.opt(0)->setChecked(true); }, Value("1")},
    };
    // Each case stores a value, shows it, applies the user's action and moves back. The stored
    // form survives only when the control still shows what memory held: " 2 " stays with its
    // spaces unless another option is chosen.
    for (const Caso& c : casos) {
        asignar(c.objeto, c.campo, c.guardado);
        ASSERT_TRUE(aPantalla());
        c.usuario();
        ASSERT_TRUE(aMemoria());
        EXPECT_EQ(campo(c.objeto, c.campo), c.memoria)
            << c.campo << " '" << c.guardado.toText().toStdString() << "'";
    }
}

// Two moves of the same memory: each handler fires once, on the first move. The second move finds
// the controls already showing those values and raises nothing.
TEST_F(Pantallas, MemoryToScreenRaisesTheChangeHandlersOfChangedControlsOnly) {
    int cambiosImporte = 0, cambiosMarca = 0;
    // ctlTextBox raises Change for the amount box; the check box is watched through
    // QCheckBox::toggled.
    QObject::connect(form.txt(2), &ctlTextBox::Change, [&] { ++cambiosImporte; });
    QObject::connect(form.chk(0), &QCheckBox::toggled, [&] { ++cambiosMarca; });
    asignar("DECLARACION", "RG_BI4", Value(Currency::fromPlainText("10")));
    asignar("DECLARACION", "DEVEN_MANUAL", Value("S"));
    ASSERT_TRUE(aPantalla());
    ASSERT_TRUE(aPantalla());
    EXPECT_EQ(cambiosImporte, 1);
    EXPECT_EQ(cambiosMarca, 1);
}

// A 20-digit amount cannot move. An Information message titled PAN->MEM names DECLARACION.RG_BI4,
// aMemoria returns false, and the NIF still reaches memory.
TEST_F(Pantallas, AFieldThatCannotBeMovedIsReportedAndTheOthersStillMove) {
    FakePrompts prompts;
    prompts.expectMessage(QStringLiteral("DECLARACION.RG_BI4"));
    form.txt(2)->Text(QStringLiteral("99999999999999999999"));
    form.txt(0)->Text(QStringLiteral("B12345678"));
    EXPECT_FALSE(aMemoria());
    EXPECT_EQ(prompts.last().title, QStringLiteral("PAN->MEM"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
    EXPECT_EQ(campo("DECLARANTE", "NIF"), Value("B12345678"));

    // A whole number beyond the program's integers is left to the screen,
    // named once the others have moved; memory keeps the earlier value.
    form.txt(2)->Text(QString());
    asignar("DECLARACION", "EJERCICIO", Value(std::int32_t(2007)));
    // 3000000000 exceeds the largest 32-bit integer, 2147483647. This refusal is thrown as
    // CifrasNoAdmitidas after the other fields moved, shows no new message (the count stays 1),
    // and leaves the stored 2007.
    form.txt(4)->Text(QStringLiteral("3000000000"));
    form.txt(0)->Text(QStringLiteral("A12345678"));
    try {
        aMemoria();
        ADD_FAILURE() << "the number was not refused";
    } catch (const CifrasNoAdmitidas& e) {
        EXPECT_EQ(e.campos(), (std::vector<std::pair<QString, QString>>{{"DECLARACION", "EJERCICIO"}}));
    }
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(campo("DECLARANTE", "NIF"), Value("A12345678"));
    EXPECT_EQ(campo("DECLARACION", "EJERCICIO").toInt(), 2007);

    // A data set without an object the screen binds.
    prompts.expectMessage(QStringLiteral("DECLARANTE"));
    // With DECLARANTE removed from the data set, memory to screen fails with a MEM->PAN message
    // naming the object.
    datos->remove(QStringLiteral("DECLARANTE"));
    EXPECT_FALSE(aPantalla());
    EXPECT_EQ(prompts.last().title, QStringLiteral("MEM->PAN"));
}

TEST_F(Pantallas, BoundControlsAreFoundLockedUnlockedAndFocused) {
    QWidget* control = nullptr;
    // Lookup ignores case: "declarante"/"act_cl" finds the option group, whose bound control is
    // its first option, opt(0).
    ASSERT_TRUE(pantallas().booObtenerControl(&form, "F_PRUEBA", "DECLARANTE", "NIF", control));
    EXPECT_EQ(control, form.txt(0));
    ASSERT_TRUE(pantallas().booObtenerControl(&form, "F_PRUEBA", "declarante", "act_cl", control));
    EXPECT_EQ(control, form.opt(0));
    control = nullptr;
    // An unbound field returns false and leaves the out parameter untouched.
    EXPECT_FALSE(pantallas().booObtenerControl(&form, "F_PRUEBA", "DECLARANTE", "EMAIL", control));
    EXPECT_EQ(control, nullptr);

    const QString clave = pantallas().strClaveControl(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_CL"));
    // The key of an option group counts its three options; an unknown key throws.
    EXPECT_EQ(prueba()->intControles(clave), 3);
    EXPECT_THROW(prueba()->intControles(pantallas().strClaveControl("DECLARANTE", "EMAIL")), RuntimeError);

    // Locking makes a text box read-only and disables a check box.
    pantallas().BloquearCampo("DECLARANTE", "NIF", &form, "F_PRUEBA");
    pantallas().BloquearCampo("DECLARACION", "DEVEN_MANUAL", &form, "F_PRUEBA");
    EXPECT_TRUE(form.txt(0)->booBloqueado());
    EXPECT_TRUE(form.txt(0)->txt()->isReadOnly());
    EXPECT_FALSE(form.chk(0)->isEnabled());
    pantallas().AjustarCampo("DECLARANTE", "NIF", &form, "F_PRUEBA");

    // The focus asked for a locked box goes to the next control that can take it.
    pantallas().EnfocarCampo("DECLARANTE", "NIF", &form, "F_PRUEBA");
    EXPECT_TRUE(form.txt(1)->txt()->hasFocus());
    pantallas().EnfocarCampo("DECLARACION", "RG_BI4", &form, "F_PRUEBA");
    EXPECT_TRUE(form.txt(2)->txt()->hasFocus());
    // The amount box given the focus takes the back colour value the test expects.
    EXPECT_EQ(form.txt(2)->lngBackColor(), 0xFF0000);

    pantallas().DesbloquearCampo("DECLARANTE", "NIF", &form, "F_PRUEBA");
    pantallas().DesbloquearCampo("DECLARACION", "DEVEN_MANUAL", &form, "F_PRUEBA");
    EXPECT_FALSE(form.txt(0)->txt()->isReadOnly());
    EXPECT_TRUE(form.chk(0)->isEnabled());
    // Once unlocked, the box takes the focus itself.
    pantallas().EnfocarCampo("DECLARANTE", "NIF", &form, "F_PRUEBA");
    EXPECT_TRUE(form.txt(0)->txt()->hasFocus());

    // Locking an unbound field throws.
    EXPECT_THROW(pantallas().BloquearCampo("DECLARANTE", "EMAIL", &form, "F_PRUEBA"), RuntimeError);
}

TEST(SeleccionDeLista, TheUserPicksARowOrCancels) {
    GestorPantallasBD pantallas;
    Collection lista;
    // Rows are keyed by CODIGO, DES_CAS and DES_EUS. Language "E" shows DES_EUS and "C" shows
    // DES_CAS.
    const char* filas[][3] = {
        {"01", "Álava", "Araba"}, {"20", "Guipúzcoa", "Gipuzkoa"}, {"48", "Vizcaya", "Bizkaia"}};
    for (const auto& f : filas) {
        auto item = std::make_shared<Collection>();
        item->add(Value(f[0]), QStringLiteral("CODIGO"));
        item->add(Value(f[1]), QStringLiteral("DES_CAS"));
        item->add(Value(f[2]), QStringLiteral("DES_EUS"));
        lista.add(Value(item), QStringLiteral("K_") + QLatin1String(f[0]));
    }
    FakePrompts prompts;
    QString codigo = QStringLiteral("antes"), descripcion = QStringLiteral("antes");
    // The prompt lists "code - description" lines in order, so choice 2 is the third row,
    // "48"/"Bizkaia".
    prompts.expectChoice(QStringLiteral("Probintziak"), 2);
    ASSERT_TRUE(
        pantallas.booSeleccionarDeLista(lista, "E", codigo, descripcion, "Probintziak", 0, 0, true, "", ""));
    EXPECT_EQ(codigo, QStringLiteral("48"));
    EXPECT_EQ(descripcion, QStringLiteral("Bizkaia"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("01 - Araba\n20 - Gipuzkoa\n48 - Bizkaia"));

    // Choice -1 is a cancel: the call returns false and codigo keeps its last value.
    prompts.expectChoice(QStringLiteral("Provincias"), -1);
    EXPECT_FALSE(
        pantallas.booSeleccionarDeLista(lista, "C", codigo, descripcion, "Provincias", 0, 0, true, "", ""));
    EXPECT_EQ(codigo, QStringLiteral("48"));

    // Rows given by position, and a filter on the code.
    Collection posiciones;
    // A row without keys is read by position: code, then the Spanish text, then the Basque one;
    // "C" picks "Siete".
    auto fila = std::make_shared<Collection>();
    fila->add(Value("7"));
    fila->add(Value("Siete"));
    fila->add(Value("Zazpi"));
    posiciones.add(Value(fila));
    prompts.expectChoice(QStringLiteral("Lista"), 0);
    ASSERT_TRUE(
        pantallas.booSeleccionarDeLista(posiciones, "C", codigo, descripcion, "Lista", 0, 0, true, "", ""));
    EXPECT_EQ(descripcion, QStringLiteral("Siete"));
    prompts.expectChoice(QStringLiteral("Provincias"), 0);
    // The filter "2" leaves only code 20 of the three, so choice 0 indexes the filtered list and
    // the prompt shows one line.
    ASSERT_TRUE(
        pantallas.booSeleccionarDeLista(lista, "C", codigo, descripcion, "Provincias", 0, 0, true, "2", ""));
    EXPECT_EQ(codigo, QStringLiteral("20"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("20 - Guipúzcoa"));
}

TEST(PantallaInicio, TheSplashShowsItsTextsUntilItIsUnloaded) {
    GestorPantallasBD pantallas;
    PantallaInicioPtr inicio = pantallas.ObtenerPantallaInicio();
    auto* ventana = dynamic_cast<PantallaInicioVentana*>(inicio.get());
    ASSERT_NE(ventana, nullptr);
    // The "\r\n" breaks show as "\n" in the splash text.
    inicio->strAplicacion(QStringLiteral("I.V.A.\r\n\r\nModelos 300/310/320/330/331/390/391\r\n"));
    inicio->strEjercicio(QStringLiteral("2005-2007"));
    inicio->Show();
    inicio->strMensaje(QStringLiteral("Abriendo base de datos de lectura"));
    ASSERT_NE(ventana->ventana(), nullptr);
    EXPECT_TRUE(ventana->ventana()->isVisible());
    EXPECT_EQ(ventana->textoAplicacion(), QStringLiteral("I.V.A.\n\nModelos 300/310/320/330/331/390/391\n"));
    EXPECT_EQ(ventana->textoMensaje(), QStringLiteral("Abriendo base de datos de lectura"));
    // A message of several lines is laid out at once, while its step runs
    // and before any event is processed: its label holds all of it.
    inicio->strMensaje(QStringLiteral("Cargando el gestor de conexiones SQL ").repeated(6));
    // The splash has three labels, the message last.
    const QList<QLabel*> etiquetas = ventana->ventana()->findChildren<QLabel*>();
    ASSERT_EQ(etiquetas.size(), 3);
    QLabel* mensaje = etiquetas.last();
    EXPECT_EQ(mensaje->text(), ventana->textoMensaje());
    // The label's height already fits its wrapped text right after strMensaje, with no event
    // processed.
    EXPECT_GE(mensaje->height(), mensaje->heightForWidth(mensaje->width()));
    // Unloading destroys the window, so ventana() returns null; a later message must not fail.
    inicio->Descargar();
    EXPECT_EQ(ventana->ventana(), nullptr);
    inicio->strMensaje(QStringLiteral("después")); // a late step of start-up does no harm
}

// The screen definitions of the generated reference database load, and the
// test screen binds its boxes as the data dictionary defines the fields.
TEST(DefinicionesDePantalla, TheGeneratedReferenceDatabaseLoads) {
    const QString generada = buildProgramPath(QStringLiteral("QARNOR06.MDB"));
    // The test is skipped, not failed, when the generated database is absent.
    if (!QFile::exists(generada)) GTEST_SKIP() << "no generated reference database";
    // The test screen is a fixture of the tests, not part of the shipped database.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("QARNOR06.MDB"));
    ASSERT_TRUE(QFile::copy(generada, ruta));
    {
        Database bd;
        bd.open(ruta, Database::OpenMode::ReadWrite);
        // F_PRUEBA must be absent from the generated database before the script adds it to the
        // copy.
        EXPECT_FALSE(
            bd.scalar(QStringLiteral("SELECT COUNT(*) FROM PANTALLAS WHERE PANTALLA = 'F_PRUEBA'")).toInt());
        QFile f(sourcePath(QStringLiteral("tests/screens/pantalla_prueba.sql")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bd.execScript(QString::fromUtf8(f.readAll()));
    }
    ConexionBDSqlite conexion;
    ASSERT_TRUE(conexion.booAbrir(ruta, 0, true));
    GestorPantallasBD pantallas;
    ASSERT_TRUE(pantallas.booInicializar(conexion));
    EXPECT_TRUE(pantallas.lstPantallas().contains(QStringLiteral("MDI")));
    GestorObjetosBD objetos;
    ASSERT_TRUE(objetos.booInicializar(*conexion.dbBaseDatos(), QStringLiteral("OBJETOS")));
    FormPrueba form;
    pantallas.ConfigurarCampos(&form, objetos, QStringLiteral("F_PRUEBA"), QStringLiteral("C"));
    // The amount box gets its accepted characters and decimals from the data dictionary, as in the
    // entry-rules test.
    EXPECT_EQ(form.txt(2)->strCaracteresAceptados(), QStringLiteral("0123456789,.-"));
    EXPECT_EQ(form.txt(2)->lngDecimales, 2);
}

} // namespace
