// The declarant detail screen on a started program: opening, Aceptar with
// its validation and store, the tax-situation options, Enter as Tab, and the
// checks and look-ups that run as the user leaves a box.
#include "Entorno.h"
#include "Teclado.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/clsDeclarante.h"

#include "core/Database.h"
#include "library/ctlTextBox.h"
#include "support/FakePrompts.h"
#include "support/TeclaDeAcceso.h"
#include "support/TeclasEnCola.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Boxes of the screen by the field they are bound to.
enum Caja {
    // The values are indices for frm->txt(i). Indices the enum skips are boxes these tests never
    // address.
    NIF = 0,
    NOMBRE = 1,
    SIGLAS = 2,
    VIA = 3,
    PROVINCIA = 9,
    COD_POS = 11,
    SECCION = 13,
    EPIGRAFE = 14,
    DESCRIPCION = 15
};

// The screen opened as the declarant list opens it: empty for a new
// declarant, with the loaded record for a stored one.
struct Pantalla {
    // The screen is created with the fixture, so the constructor can set its language and
    // view-only flag before showing it.
    std::unique_ptr<F_DECLARANTE> frm = std::make_unique<F_DECLARANTE>();

    explicit Pantalla(const QString& nif = QString(), const QString& idioma = QStringLiteral("C"),
                      bool soloVer = false) {
        frm->strIdioma = idioma;
        frm->booSoloVer = soloVer;
        // An empty NIF opens the screen for a new declarant: colDatos gets no DECLARANTE object
        // and the boxes start blank.
        if (!nif.isEmpty()) {
            auto registro = std::make_shared<DataObject>();
            // The stored row is loaded the same way clsDeclarante loads it elsewhere, and the
            // record is handed to the screen under DECLARANTE.
            EXPECT_TRUE(clsDeclarante().booBAS_MEM(registro, nif));
            frm->colDatos->addObject(registro, QStringLiteral("DECLARANTE"));
        }
        frm->show();
        // Waiting for the window to become active lets the focus and key events sent by the
        // helpers reach this screen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        QTest::qWait(20); // a pick list asked for while loading would open now
    }
    ctlTextBox* txt(int i) const { return frm->txt(i); }
    QString texto(int i) const { return txt(i)->Text(); }
    // The user moves into a box, replaces its text by typing and leaves it with Tab.
    void escribir(int i, const QString& t) { Teclado::escribir(txt(i), t); }
    void tab() { Teclado::tab(); }
    void rellenar(int i, const QString& t) { Teclado::rellenar(txt(i), t); }
    void clic(QAbstractButton* b) { Teclado::clic(b); }
    // Reads the screen's record, not the box. A box's text shows here only once the screen has
    // transferred it, as the recalculation test traces.
    QString campo(const char* nombre) const {
        return frm->colDatos->object(QStringLiteral("DECLARANTE"))->field(QLatin1String(nombre)).toText();
    }
    // Compares the application's focus widget with the inner widget returned by txt(i)->txt(), the
    // one that actually takes the focus.
    bool foco(int i) const { return QApplication::focusWidget() == txt(i)->txt(); }
};

// Returns the chosen PERSONAS columns of one NIF joined with '|'. Empty values give nothing
// between the bars, and "<ninguna>" means no row.
QString fila(Database& bd, const QString& nif, const char* columnas) {
    const QueryResult r = bd.query(
        QStringLiteral("SELECT %1 FROM PERSONAS WHERE NIF = ?").arg(QLatin1String(columnas)), {Value(nif)});
    if (r.rows.empty()) return QStringLiteral("<ninguna>");
    QStringList t;
    for (const Value& v : r.rows[0])
        t << v.toText();
    return t.join(QLatin1Char('|'));
}

} // namespace

// A new declarant starts unlocked, with option 2 (general regime) checked and nothing changed.
TEST(F_DECLARANTE, UnDeclaranteNuevoSeDaDeAltaEnElRegimenGeneral) {
    FakePrompts prompts; // any box, a pick list among them, fails the test
    Programa p;
    Pantalla s;
    EXPECT_TRUE(s.frm->booNuevoRegistro());
    EXPECT_FALSE(s.txt(NIF)->booBloqueado());
    EXPECT_TRUE(s.frm->opt[2]->isChecked());
    EXPECT_FALSE(s.frm->booCambiado());
    EXPECT_EQ(s.frm->windowTitle(), QStringLiteral("Datos del declarante"));

    // The boxes are filled in small letters; the stored row has the NIF, name and street in
    // capitals.
    s.rellenar(NIF, QStringLiteral("12345678z"));
    s.rellenar(NOMBRE, QStringLiteral("garcia lopez, juan"));
    s.rellenar(VIA, QStringLiteral("mayor"));
    s.clic(s.frm->Cmd[0]);
    EXPECT_FALSE(s.frm->isVisible());
    EXPECT_EQ(s.frm->result(), QDialog::Accepted);
    // Option 2 stores "S" in SIT_TRIB_RES and the regime's name in both the CAS (Spanish) and EUS
    // (Basque) columns.
    EXPECT_EQ(fila(p.usuario(), QStringLiteral("12345678Z"),
                   "NOMBRE, VIA, SIT_TRIB_RES, SIT_TRIB_CAS, SIT_TRIB_EUS"),
              QStringLiteral("GARCIA LOPEZ, JUAN|MAYOR|S|RÉGIMEN GENERAL|ARAUBIDE OROKORRA"));
    EXPECT_EQ(s.campo("NIF"), QStringLiteral("12345678Z"));
}

TEST(F_DECLARANTE, UnDeclaranteGuardadoSeModificaConSuNifBloqueado) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("12345678Z"), QStringLiteral("ANTES"));
    // With SIT_TRIB_RES empty and SIT_TRIB_SIMP "S" the screen loads option 3. Section 1 with
    // epigraph 41910 brings its description from the epigraph list.
    p.usuario().exec(
        QStringLiteral("UPDATE PERSONAS SET SIT_TRIB_RES = '', SIT_TRIB_SIMP = 'S', ACT_CL = '1', "
                       "ACT_EPI = '41910'"));
    Pantalla s(QStringLiteral("12345678Z"));
    EXPECT_FALSE(s.frm->booNuevoRegistro());
    // A stored declarant's NIF box is locked on this screen.
    EXPECT_TRUE(s.txt(NIF)->booBloqueado());
    EXPECT_TRUE(s.frm->opt[3]->isChecked());
    EXPECT_EQ(s.texto(DESCRIPCION), QStringLiteral("INDUSTRIAS DEL PAN Y DE LA BOLLERÍA"));
    s.rellenar(NOMBRE, QStringLiteral("despues"));
    s.clic(s.frm->Cmd[0]);
    EXPECT_FALSE(s.frm->isVisible());
    EXPECT_EQ(p.Declarantes(), 1);
    // ACT_DES and SIT_TRIB_CAS end up filled although the UPDATE above never set them: the store
    // writes what the screen loaded and derived.
    EXPECT_EQ(fila(p.usuario(), QStringLiteral("12345678Z"), "NOMBRE, SIT_TRIB_SIMP, SIT_TRIB_CAS, ACT_DES"),
              QStringLiteral("DESPUES|S|RÉGIMEN SIMPLIFICADO|INDUSTRIAS DEL PAN Y DE LA BOLLERÍA"));
}

TEST(F_DECLARANTE, AceptarConErroresMuestraElPrimeroYLlevaElFocoASuCaja) {
    FakePrompts prompts;
    Programa p;
    Pantalla s;
    // Both the check letter and the missing name are errors. Only the first, the NIF, is shown, as
    // an Exclamation box titled with the screen's name.
    s.rellenar(NIF, QStringLiteral("12345678A")); // the check letter is wrong; the name is missing too
    prompts.expectMessage(QStringLiteral("El NIF no es válido"));
    s.clic(s.frm->Cmd[0]);
    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().style, Msg::Exclamation);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Datos del declarante"));
    EXPECT_TRUE(s.frm->isVisible());
    // The focus goes to the box of the error shown, and nothing is stored.
    EXPECT_TRUE(s.foco(NIF));
    EXPECT_EQ(p.Declarantes(), 0);
}

TEST(F_DECLARANTE, UnaGrabacionFallidaDejaLaPantallaAbiertaConLosDatos) {
    FakePrompts prompts;
    Programa p;
    Pantalla s;
    s.rellenar(NIF, QStringLiteral("12345678Z"));
    s.rellenar(NOMBRE, QStringLiteral("NUEVO"));
    // The same NIF, stored between filling and Aceptar, makes the insert fail on its key.
    p.Alta(QStringLiteral("12345678Z"), QStringLiteral("OTRA COPIA")); // stored meanwhile by another copy
    prompts.expectMessage(QStringLiteral("No se han podido grabar los datos."));
    s.clic(s.frm->Cmd[0]);
    // A store failure uses the general Orvandia title, not the screen's title that validation
    // messages use.
    EXPECT_EQ(prompts.last().title, QStringLiteral("Orvandia"));
    EXPECT_TRUE(s.frm->isVisible());
    // The screen stays open with what the user typed, and the other copy's row is untouched.
    EXPECT_EQ(s.texto(NOMBRE), QStringLiteral("NUEVO"));
    EXPECT_EQ(p.Nombre(QStringLiteral("12345678Z")), QStringLiteral("OTRA COPIA"));
}

TEST(F_DECLARANTE, CadaOpcionDejaSuSituacionTributariaEnAmbasLenguas) {
    FakePrompts prompts;
    Programa p;
    // Column order is GE|EXP|RES|CAS|EUS. Options 0 to 2 each set their own flag to "S"; option 3
    // sets none of them and uses SIT_TRIB_SIMP instead.
    const char* esperado[4] = {
        "S|||GRAN EMPRESA|ENPRESA HANDIA",
        "|S||EXPORTADOR Y OTROS OPERADORES ECONÓMICOS|ESPORTATZAILEA ETA BESTE OPERADORE "
        "EKONOMIKOAK",
        "||S|RÉGIMEN GENERAL|ARAUBIDE OROKORRA", "|||RÉGIMEN SIMPLIFICADO|ARAUBIDE ERRAZTUA"};
    // Four distinct NIFs, so each pass inserts a new declarant.
    const char* nifs[4] = {"00000000T", "00000001R", "00000002W", "00000003A"};
    for (int i = 0; i < 4; ++i) {
        Pantalla s;
        s.rellenar(NIF, QString::fromLatin1(nifs[i]));
        s.rellenar(NOMBRE, QStringLiteral("OPCION"));
        s.clic(s.frm->opt[i]); // with no epigraph the simplified regime asks nothing
        s.clic(s.frm->Cmd[0]);
        EXPECT_EQ(fila(p.usuario(), QString::fromLatin1(nifs[i]),
                       "SIT_TRIB_GE, SIT_TRIB_EXP, SIT_TRIB_RES, SIT_TRIB_CAS, SIT_TRIB_EUS"),
                  QString::fromUtf8(esperado[i]))
            << i;
        // Only option 3 marks SIT_TRIB_SIMP.
        EXPECT_EQ(fila(p.usuario(), QString::fromLatin1(nifs[i]), "SIT_TRIB_SIMP"),
                  i == 3 ? QStringLiteral("S") : QString());
    }
}

TEST(F_DECLARANTE, ElRegimenSimplificadoPreguntaPorUnEpigrafeQueNoAdmite) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("A1"), QStringLiteral("PERMITIDO"));
    p.Alta(QStringLiteral("B2"), QStringLiteral("RECHAZADO"));
    // A1's section 1 epigraph 41910 is accepted by the simplified regime; B2's section 2 epigraph
    // 72100 is not.
    p.usuario().exec(QStringLiteral("UPDATE PERSONAS SET ACT_CL = '1', ACT_EPI = '41910' WHERE NIF = 'A1'"));
    p.usuario().exec(QStringLiteral("UPDATE PERSONAS SET ACT_CL = '2', ACT_EPI = '72100' WHERE NIF = 'B2'"));
    {
        Pantalla s(QStringLiteral("A1"));
        s.clic(s.frm->opt[3]);
        // An accepted epigraph lets option 3 be chosen without any box.
        EXPECT_TRUE(prompts.calls().empty());
    }
    {
        Pantalla s(QStringLiteral("B2"));
        EXPECT_EQ(s.texto(DESCRIPCION), QStringLiteral("ABOGADOS"));
        // For an epigraph the regime does not take, option 3 asks a Yes/No question. Answering No
        // keeps option 3 checked along with the old section and epigraph.
        prompts.expectMessage(QStringLiteral("no está en el régimen simplificado"), Msg::No);
        s.clic(s.frm->opt[3]);
        EXPECT_EQ(prompts.last().style, Msg::YesNo | Msg::Question);
        EXPECT_EQ(prompts.last().title, QStringLiteral("Datos del declarante"));
        EXPECT_TRUE(s.frm->opt[3]->isChecked());
        EXPECT_EQ(s.texto(SECCION), QStringLiteral("2"));
        EXPECT_EQ(s.texto(EPIGRAFE), QStringLiteral("72100"));
        // The regime's epigraph list closed without a pick changes nothing;
        // an epigraph picked from it comes with its section "1".
        prompts.expectChoice(QStringLiteral("Epígrafes del régimen simplificado"), -1);
        s.clic(s.frm->cmdL[3]);
        EXPECT_EQ(s.texto(SECCION), QStringLiteral("2"));
        EXPECT_EQ(s.texto(EPIGRAFE), QStringLiteral("72100"));
        EXPECT_EQ(s.texto(DESCRIPCION), QStringLiteral("ABOGADOS"));
        // Index 0 picks the first entry of the regime's list.
        prompts.expectChoice(QStringLiteral("Epígrafes del régimen simplificado"), 0);
        s.clic(s.frm->cmdL[3]);
        EXPECT_EQ(s.texto(SECCION), QStringLiteral("1"));
        EXPECT_EQ(s.texto(EPIGRAFE).length(), 5);
        EXPECT_NE(s.texto(EPIGRAFE), QStringLiteral("72100"));
        EXPECT_FALSE(s.texto(DESCRIPCION).isEmpty());
    }
    {
        Pantalla s(QStringLiteral("B2"));
        // Answering Yes clears the activity and sets section 1, and the regime's list opens at
        // once. Closing it without a pick leaves the epigraph and description empty, with the
        // description locked.
        prompts.expectMessage(QStringLiteral("no está en el régimen simplificado"), Msg::Yes);
        prompts.expectChoice(QStringLiteral("Epígrafes del régimen simplificado"), -1);
        s.clic(s.frm->opt[3]);
        EXPECT_EQ(s.texto(SECCION), QStringLiteral("1"));
        EXPECT_EQ(s.texto(EPIGRAFE), QString());
        EXPECT_EQ(s.texto(DESCRIPCION), QString());
        EXPECT_TRUE(s.txt(DESCRIPCION)->booBloqueado());
    }
}

TEST(F_DECLARANTE, AlSalirDelNifSeRellenaConCerosYSeRechazaUnoYaGuardado) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("87654321X"), QStringLiteral("GUARDADO"));
    Pantalla s;
    // On leaving, a NIF shorter than nine characters is padded with leading zeros: "1234567Z"
    // becomes "01234567Z", "X1" becomes "0000000X1" and an empty box becomes nine zeros.
    const std::pair<const char*, const char*> casos[] = {
        {"1234567Z", "01234567Z"}, {"", "000000000"}, {"X1", "0000000X1"}, {"12345678Z", "12345678Z"}};
    for (const auto& [escrito, queda] : casos) {
        s.rellenar(NIF, QString::fromUtf8(escrito));
        EXPECT_EQ(s.texto(NIF), QString::fromUtf8(queda)) << escrito;
    }
    // Leaving the NIF box checks no letter: none of these texts raised a box.
    EXPECT_TRUE(prompts.calls().empty());
    prompts.expectMessage(QStringLiteral("Ya existe un declarante con ese NIF."));
    // "87654321x" matches the stored "87654321X", so the duplicate check runs on the upper-cased
    // NIF. It shows an Information box, empties the box and keeps the focus there.
    s.rellenar(NIF, QStringLiteral("87654321x"));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Datos del declarante"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
    EXPECT_EQ(s.texto(NIF), QString());
    EXPECT_TRUE(s.foco(NIF));
}

// Aceptar's access key pressed with the focus still on the NIF leaves the
// box first, as a click on Aceptar does: a NIF already stored is refused
// there, and nothing is stored.
TEST(F_DECLARANTE, LaTeclaDeAccesoDeAceptarSaleAntesDeLaCajaDelNif) {
    const std::pair<const char*, const char*> casos[] = {{"C", "Ya existe un declarante con ese NIF."},
                                                         {"E", "Badago IFZ hori duen aitortzaile bat."}};
    for (const auto& [idioma, texto] : casos) {
        SCOPED_TRACE(idioma);
        FakePrompts prompts;
        Programa p{QString::fromLatin1(idioma)};
        p.Alta(QStringLiteral("87654321X"), QStringLiteral("GUARDADO"));
        Pantalla s{QString(), QString::fromLatin1(idioma)};
        // The name is filled first, so only the NIF can stop the store.
        s.rellenar(NOMBRE, QStringLiteral("GARCIA LOPEZ ANA"));
        s.escribir(NIF, QStringLiteral("87654321X"));
        prompts.expectMessage(QString::fromUtf8(texto));
        // Aceptar is reached by its access key while the focus is still in the NIF box.
        teclaDeAcceso(s.frm->Cmd[0]);
        TeclasEnCola(s.frm.get()).entregar();
        ASSERT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(texto));
        EXPECT_TRUE(s.frm->isVisible());
        // The refusal on leaving the box stops Aceptar: the dialog is not accepted and the stored
        // declarant keeps its name.
        EXPECT_NE(s.frm->result(), QDialog::Accepted);
        EXPECT_EQ(s.texto(NIF), QString());
        EXPECT_TRUE(s.foco(NIF));
        EXPECT_EQ(p.Nombre(QStringLiteral("87654321X")), QStringLiteral("GUARDADO"));
    }
}

// Siglas its list refuses, then a click on Aceptar before the list has come:
// the list comes, alone, and the declarant is not stored; the window stays
// open with the focus on Siglas.
TEST(F_DECLARANTE, UnasSiglasRechazadasNoSeGuardanConUnClicEnAceptar) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        FakePrompts prompts;
        Programa p{QString::fromLatin1(idioma)};
        Pantalla s{QString(), QString::fromLatin1(idioma)};
        s.rellenar(NIF, QStringLiteral("12345678Z"));
        s.rellenar(NOMBRE, QStringLiteral("GARCIA LOPEZ ANA"));
        s.escribir(SIGLAS, QStringLiteral("ZZ"));
        // A choice expected with an empty title, closed without a pick. The title is checked below
        // only in Spanish.
        prompts.expectChoice(QString(), -1);
        // The click arrives while the Siglas box's refusal is still pending; delivering the queued
        // events must bring the list.
        QTest::mouseClick(s.frm->Cmd[0], Qt::LeftButton);
        ASSERT_TRUE(TeclasEnCola(s.frm.get()).entregar());
        // The list is the only prompt: Aceptar's own validation never runs.
        ASSERT_EQ(prompts.calls().size(), 1u);
        EXPECT_EQ(prompts.last().kind, QStringLiteral("choice"));
        if (QLatin1String(idioma) == QLatin1String("C")) {
            EXPECT_EQ(prompts.last().title, QStringLiteral("Siglas"));
        }
        EXPECT_TRUE(s.frm->isVisible());
        // No close role is recorded, the Siglas box is emptied with the focus in it, and no
        // declarant is stored.
        EXPECT_EQ(s.frm->rolCierre(), DataScreen::Rol::Ninguno);
        EXPECT_EQ(s.texto(SIGLAS), QString());
        EXPECT_TRUE(s.foco(SIGLAS));
        EXPECT_EQ(p.Nombre(QStringLiteral("12345678Z")), QString());
    }
}

// An epigraph left without a section has no list to come: Aceptar, by a
// click or by its key from the epigraph's box, is not held back, and the
// declarant is stored.
TEST(F_DECLARANTE, SinSeccionElEpigrafeNoDetieneAAceptar) {
    for (const bool porTecla : {false, true}) {
        SCOPED_TRACE(porTecla ? "key" : "click");
        FakePrompts prompts;
        Programa p;
        Pantalla s;
        s.rellenar(NIF, QStringLiteral("12345678Z"));
        s.rellenar(NOMBRE, QStringLiteral("GARCIA LOPEZ ANA"));
        // The epigraph box is entered and left empty with no section chosen.
        s.escribir(EPIGRAFE, QString());
        if (porTecla)
            teclaDeAcceso(s.frm->Cmd[0]);
        else
            QTest::mouseClick(s.frm->Cmd[0], Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompts.calls().empty());
        // Aceptar closes the screen with its role recorded, and no prompt appears.
        EXPECT_EQ(s.frm->rolCierre(), DataScreen::Rol::Aceptar);
        EXPECT_EQ(p.Nombre(QStringLiteral("12345678Z")), QStringLiteral("GARCIA LOPEZ ANA"));
    }
}

TEST(F_DECLARANTE, SiglasYProvinciaRechazadasAbrenSuLista) {
    FakePrompts prompts;
    Programa p;
    Pantalla s;
    // "cl" is a known abbreviation, so it is upper-cased and kept without a list.
    s.rellenar(SIGLAS, QStringLiteral("cl"));
    EXPECT_EQ(s.texto(SIGLAS), QStringLiteral("CL"));
    EXPECT_TRUE(prompts.calls().empty());

    // "XX" is refused and its list opens. Closed without a pick, it leaves the box empty.
    prompts.expectChoice(QStringLiteral("Siglas"), -1);
    s.rellenar(SIGLAS, QStringLiteral("XX"));
    EXPECT_EQ(s.texto(SIGLAS), QString());

    // The province text is trimmed, upper-cased and accepted as VENZARO with no further list: the
    // only prompt so far is the Siglas one.
    s.rellenar(PROVINCIA, QStringLiteral(" venzara "));
    EXPECT_EQ(s.texto(PROVINCIA), QStringLiteral("VENZARO"));
    EXPECT_TRUE(prompts.calls().size() == 1);

    // A pick puts the province's name in the box and its code beside it.
    const Collection& provincias = *varGlobal().colListas->object<Collection>(QStringLiteral("PROVINCIAS"));
    // positionOf counts from 1 and the choice index from 0. If K_48 were the fifth entry, row 4
    // would be picked.
    const int fila = provincias.positionOf(QStringLiteral("K_48")) - 1;
    prompts.expectChoice(QStringLiteral("Provincias"), fila);
    // A refused province opens the list; the picked entry puts its name in the box and "48" as the
    // box's code.
    s.rellenar(PROVINCIA, QStringLiteral("ATLANTIDA"));
    EXPECT_EQ(s.texto(PROVINCIA), QStringLiteral("MARBELIA"));
    EXPECT_EQ(s.txt(PROVINCIA)->strCodigo(), QStringLiteral("48"));
}

TEST(F_DECLARANTE, SeccionYEpigrafeDeLaActividadPrincipal) {
    FakePrompts prompts;
    Programa p;
    Pantalla s;
    // Section 0 sets the epigraph to six zeros and unlocks the description for free text.
    s.rellenar(SECCION, QStringLiteral("0"));
    EXPECT_EQ(s.texto(EPIGRAFE), QStringLiteral("000000"));
    EXPECT_FALSE(s.txt(DESCRIPCION)->booBloqueado());
    // Leaving the epigraph of section 0, for whichever box, takes the focus
    // to the description: the box the user went for is not entered, and
    // only the description is painted as having the focus.
    s.txt(SECCION)->Enfocar();
    EXPECT_TRUE(s.foco(DESCRIPCION));
    // Only the description has the 0xFF0000 background that marks the box in focus.
    for (const int i : {SECCION, EPIGRAFE, DESCRIPCION})
        EXPECT_EQ(s.txt(i)->lngBackColor() == 0xFF0000, i == DESCRIPCION) << i;

    // Any other section locks the description again; its text then comes from the epigraph.
    s.rellenar(SECCION, QStringLiteral("2"));
    EXPECT_TRUE(s.txt(DESCRIPCION)->booBloqueado());
    // A four-digit epigraph is padded on the right: "7210" becomes "72100" and brings its
    // description, ABOGADOS.
    s.rellenar(EPIGRAFE, QStringLiteral("7210"));
    EXPECT_EQ(s.texto(EPIGRAFE), QStringLiteral("72100"));
    EXPECT_EQ(s.texto(DESCRIPCION), QStringLiteral("ABOGADOS"));

    // An epigraph not in section 2 opens that section's list. Closed without a pick, it empties
    // the epigraph and its description.
    prompts.expectChoice(QStringLiteral("Epígrafes de la sección 2"), -1);
    s.rellenar(EPIGRAFE, QStringLiteral("9999"));
    EXPECT_EQ(s.texto(EPIGRAFE), QString());
    EXPECT_EQ(s.texto(DESCRIPCION), QString());
}

TEST(F_DECLARANTE, BusquedasDeSeccionYEpigrafe) {
    FakePrompts prompts;
    Programa p;
    Pantalla s;
    const Collection& secciones = *varGlobal().colListas->object<Collection>(QStringLiteral("SECCIONES"));
    // The list's index is again the 1-based position minus one.
    prompts.expectChoice(QStringLiteral("Secciones"), secciones.positionOf(QStringLiteral("K_2")) - 1);
    s.clic(s.frm->cmdL[2]);
    EXPECT_EQ(s.texto(SECCION), QStringLiteral("2"));
    // Picking the first epigraph fills a five-character epigraph and a non-empty description.
    prompts.expectChoice(QStringLiteral("Epígrafes de la sección 2"), 0);
    s.clic(s.frm->cmdL[3]);
    EXPECT_EQ(s.texto(EPIGRAFE).length(), 5);
    EXPECT_FALSE(s.texto(DESCRIPCION).isEmpty());

    // In the simplified regime the section is "1" without a list, and the
    // epigraphs of the regime follow at once.
    prompts.expectMessage(QStringLiteral("no está en el régimen simplificado"), Msg::No);
    s.clic(s.frm->opt[3]);
    prompts.expectChoice(QStringLiteral("Epígrafes del régimen simplificado"), 0);
    // In the simplified regime the section button skips the section list and opens the regime's
    // epigraph list.
    s.clic(s.frm->cmdL[2]);
    EXPECT_EQ(s.texto(SECCION), QStringLiteral("1"));
    EXPECT_EQ(s.texto(EPIGRAFE).length(), 5);
    EXPECT_FALSE(s.texto(DESCRIPCION).isEmpty());
}

TEST(F_DECLARANTE, SoloLasCajasQueNoSonNifSiglasNiProvinciaRecalculan) {
    FakePrompts prompts;
    Programa p;
    Pantalla s;
    s.escribir(NIF, QStringLiteral("12345678Z"));
    s.escribir(PROVINCIA, QStringLiteral("VENZARO"));
    s.escribir(SIGLAS, QStringLiteral("CL"));
    // NIF, province and siglas are left in turn, ending on the street box.
    s.tab();
    EXPECT_TRUE(s.foco(VIA));
    // Leaving those three boxes does not transfer to the record, yet the screen notes a change is
    // pending.
    EXPECT_EQ(s.campo("NIF"), QString()); // not yet transferred
    EXPECT_TRUE(s.frm->booCambiado());
    // Leaving the street box transfers every box: the NIF arrives, the tax situation is derived,
    // and the pending change is cleared.
    s.rellenar(VIA, QStringLiteral("MAYOR"));
    EXPECT_EQ(s.campo("NIF"), QStringLiteral("12345678Z"));
    EXPECT_EQ(s.campo("VIA"), QStringLiteral("MAYOR"));
    EXPECT_EQ(s.campo("SIT_TRIB_CAS"), QStringLiteral("RÉGIMEN GENERAL"));
    EXPECT_FALSE(s.frm->booCambiado());
}

TEST(F_DECLARANTE, IntroPasaALaCajaSiguienteSinAceptar) {
    FakePrompts prompts;
    Programa p;
    Pantalla s;
    s.escribir(NIF, QStringLiteral("12345678Z"));
    // Return on the NIF box moves the focus to the name instead of pressing Aceptar.
    QTest::keyClick(s.txt(NIF)->txt(), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_TRUE(s.foco(NOMBRE));
    s.escribir(NOMBRE, QStringLiteral("ALGUIEN"));
    // Enter on the keypad behaves the same: the screen stays open and nothing is stored.
    QTest::keyClick(s.txt(NOMBRE)->txt(), Qt::Key_Enter);
    QTest::qWait(20);
    EXPECT_TRUE(s.frm->isVisible());
    EXPECT_EQ(s.texto(NOMBRE), QStringLiteral("ALGUIEN"));
    EXPECT_EQ(p.Declarantes(), 0);
}

// A fast typist on a busy machine: the name typed after the NIF's Enter was
// already waiting when Enter was read, and still lands whole in the name box.
// Where the NIF's leave check refuses, the focus stays on the NIF and what
// follows Enter is typed there, as after Tab.
TEST(F_DECLARANTE, LoTecleadoTrasIntroVaDondeIntroLlevaElFoco) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("87654321X"), QStringLiteral("GUARDADO"));
    for (const bool rechazado : {false, true}) {
        SCOPED_TRACE(rechazado ? "NIF ya guardado" : "NIF nuevo");
        Pantalla s;
        // The keys are queued before any is delivered, so the name is already waiting when the
        // NIF's Return is read.
        TeclasEnCola teclas(s.frm.get());
        if (rechazado) {
            s.escribir(NIF, QStringLiteral("87654321X"));
            prompts.expectMessage(QStringLiteral("Ya existe un declarante con ese NIF."));
            // With the stored NIF, the refusal keeps the focus on the emptied NIF box, so the text
            // typed after Return replaces it.
            teclas.tecla(Qt::Key_Return).texto(QStringLiteral("12345678Z"));
        } else {
            s.escribir(NIF, QStringLiteral("12345678Z"));
        }
        // Each Return moves one box on, ending on Siglas with both boxes filled.
        ASSERT_TRUE(teclas.tecla(Qt::Key_Return)
                        .texto(QStringLiteral("GARCIA LOPEZ ANA"))
                        .tecla(Qt::Key_Return)
                        .entregar());
        EXPECT_EQ(s.texto(NIF), QStringLiteral("12345678Z"));
        EXPECT_EQ(s.texto(NOMBRE), QStringLiteral("GARCIA LOPEZ ANA"));
        EXPECT_TRUE(s.foco(SIGLAS));
        EXPECT_EQ(prompts.messageCount(), rechazado ? 1 : 0);
        s.clic(s.frm->Cmd[0]);
        EXPECT_EQ(s.frm->result(), QDialog::Accepted);
        EXPECT_EQ(p.Nombre(QStringLiteral("12345678Z")), QStringLiteral("GARCIA LOPEZ ANA"));
        // The row is deleted and the prompts cleared, so the next pass can store the same NIF.
        p.usuario().exec(QStringLiteral("DELETE FROM PERSONAS WHERE NIF = '12345678Z'"));
        prompts.clear();
    }
}

TEST(F_DECLARANTE, SoloVerDesactivaLosDatosYAceptar) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("A1"), QStringLiteral("VISTO"));
    // Opened view-only in Basque for a stored declarant.
    Pantalla s(QStringLiteral("A1"), QStringLiteral("E"), true);
    EXPECT_EQ(s.frm->windowTitle(), QStringLiteral("Aitortzailearen datuak"));
    // The first two frames and Aceptar are disabled, while the third frame stays enabled. Cancelar
    // closes with Rejected.
    EXPECT_FALSE(s.frm->fra[0]->isEnabled());
    EXPECT_FALSE(s.frm->fra[1]->isEnabled());
    EXPECT_TRUE(s.frm->fra[2]->isEnabled());
    EXPECT_FALSE(s.frm->Cmd[0]->isEnabled());
    s.clic(s.frm->Cmd[1]);
    EXPECT_FALSE(s.frm->isVisible());
    EXPECT_EQ(s.frm->result(), QDialog::Rejected);
}

// A declarant opened for change shows its main activity as stored, and an
// address change is accepted and stored with the activity as it was: with
// no activity under either regime (stored through the new declarant's
// screen, the activity boxes left alone or passed through empty), or with one.
TEST(F_DECLARANTE, UnDeclaranteSeModificaConSuActividadPrincipalComoSeGuardo) {
    FakePrompts prompts; // a refusal or a pick list fails the test
    Programa p;
    struct Caso {
        int opcion;                                   // tax situation
        const char *seccion, *epigrafe, *descripcion; // the stored activity
        bool booPasar;                                // a new declarant's activity boxes are passed through
    };
    // Option 3 is the simplified regime and option 2 the general one. Cases with an empty section
    // are stored through a new declarant's screen; the others are stored directly.
    const Caso casos[] = {{3, "", "", "", false},
                          {3, "", "", "", true},
                          {2, "", "", "", true},
                          {3, "1", "41910", "INDUSTRIAS DEL PAN Y DE LA BOLLERÍA", false},
                          {2, "2", "72100", "ABOGADOS", false}};
    // Ten NIFs: five cases in each of the two languages, taken in turn through n.
    const char* nifs[] = {"00000004G", "00000005M", "00000006Y", "00000007F", "00000008P",
                          "00000009D", "00000010X", "00000011B", "00000012N", "00000013J"};
    int n = 0;
    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")})
        for (const Caso& c : casos) {
            const QString nif = QString::fromLatin1(nifs[n++]);
            SCOPED_TRACE((idioma + QLatin1Char(' ') + nif).toStdString());
            const QString seccion = QString::fromUtf8(c.seccion);
            const QString epigrafe = QString::fromUtf8(c.epigrafe);
            const QString actividad =
                seccion + QLatin1Char('|') + epigrafe + QLatin1Char('|') + QString::fromUtf8(c.descripcion);
            const QString simplificado = c.opcion == 3 ? QStringLiteral("S") : QString();
            // A case without an activity is stored as a new declarant through the screen,
            // optionally passing empty section and epigraph boxes.
            if (seccion.isEmpty()) {
                Pantalla s(QString(), idioma);
                s.rellenar(NIF, nif);
                s.rellenar(NOMBRE, QStringLiteral("SIN ACTIVIDAD"));
                s.rellenar(VIA, QStringLiteral("ANTES"));
                s.clic(s.frm->opt[c.opcion]);
                if (c.booPasar) {
                    s.rellenar(SECCION, QString());
                    s.rellenar(EPIGRAFE, QString());
                    EXPECT_EQ(s.texto(SECCION), QString());
                }
                s.clic(s.frm->Cmd[0]);
                // If the screen stayed open nothing was stored. The rest of the pass is skipped
                // rather than opening a row that does not exist.
                if (s.frm->isVisible()) {
                    ADD_FAILURE() << "the new declarant was not stored";
                    continue;
                }
            } else {
                p.Alta(nif, QStringLiteral("CON ACTIVIDAD"));
                // SIT_TRIB_RES is "S" only for option 2, matching what the screen itself stores
                // for the general regime.
                p.usuario().exec(QStringLiteral("UPDATE PERSONAS SET SIT_TRIB_RES = ?, SIT_TRIB_SIMP = ?, "
                                                "ACT_CL = ?, ACT_EPI = ?, ACT_DES = ? WHERE NIF = ?"),
                                 {Value(c.opcion == 2 ? QStringLiteral("S") : QString()), Value(simplificado),
                                  Value(seccion), Value(epigrafe), Value(QString::fromUtf8(c.descripcion)),
                                  Value(nif)});
            }
            // The stored activity and simplified flag are checked before the change, so the
            // comparison after the change starts from known values.
            EXPECT_EQ(fila(p.usuario(), nif, "ACT_CL, ACT_EPI, ACT_DES, SIT_TRIB_SIMP"),
                      actividad + QLatin1Char('|') + simplificado);

            Pantalla s(nif, idioma);
            EXPECT_TRUE(s.frm->opt[c.opcion]->isChecked());
            EXPECT_EQ(s.texto(SECCION), seccion);
            EXPECT_EQ(s.texto(EPIGRAFE), epigrafe);
            EXPECT_EQ(s.texto(DESCRIPCION), QString::fromUtf8(c.descripcion));
            EXPECT_EQ(s.texto(COD_POS), QStringLiteral("00000")); // an empty postal code shows as loaded
            s.rellenar(VIA, QStringLiteral("DESPUES"));
            s.clic(s.frm->Cmd[0]);
            EXPECT_FALSE(s.frm->isVisible());
            // COD_POS is still stored empty although the box showed "00000". Changing the street
            // writes back the activity and postal code as they were stored.
            EXPECT_EQ(fila(p.usuario(), nif, "VIA, ACT_CL, ACT_EPI, ACT_DES, SIT_TRIB_SIMP, COD_POS"),
                      QStringLiteral("DESPUES|") + actividad + QLatin1Char('|') + simplificado +
                          QLatin1Char('|'));
        }
}
