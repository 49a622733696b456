// The main window: language, start-up screens, the refusal to close, the
// child windows' menus, the declarant list, help and the entries that other
// parts of the program provide.
#include "startup/Mdi.h"
#include "EntornoArranque.h"
#include "core/StandardTexts.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"
#include "forms/VentanaHija.h"
#include "installation/DialogDriver.h"
#include "installation/clsGestorRed.h"
#include "startup/F_ESCUDO.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kRefusalC = QStringLiteral("Orvandia|0|Si desea terminar el programa cierre todas las "
                                         "pantallas y escoja la opción Salir en el menú Declarante");
const QString kRefusalE = QStringLiteral(
    "Orvandia|0|Programa utzi nahi baduzu, itxi pantaila guztiak eta hauta ezazu Irten Aitortzailea menuan");

// A main window over the screen definitions of the build, in a temporary program folder.
struct Ventana {
    // Builds the fixture in a fixed order: unscripted boxes are allowed and recorded so tests can
    // read them back with cajas, the build's screen database is copied into the temporary folder
    // and made owner-writable, and the globals are filled before the window exists, because the
    // window reads them and clears some of them when it closes.
    explicit Ventana(const QString& idioma = QStringLiteral("C")) {
        prompts.allowUnexpected(true);
        QFile::copy(buildProgramPath(QStringLiteral("QARNON06.MDB")),
                    carpeta.ruta(QStringLiteral("QARNON06.MDB")));
        QFile(carpeta.ruta(QStringLiteral("QARNON06.MDB")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        globales.objGestorPantallas = pantallasDeReferencia();
        globales.objGestorIVA = iva;
        globales.colListas = std::make_shared<Collection>();
        mdi = new Mdi();
        mdi->strIdioma(idioma);
    }
    // Deletes any leftover child windows first, then the window itself. Both go through QPointer,
    // so a window that a test already closed and destroyed through a deferred delete is skipped,
    // not deleted twice.
    ~Ventana() {
        for (VentanaHija* h : mdi ? mdi->findChildren<VentanaHija*>() : QList<VentanaHija*>())
            delete h;
        if (mdi) {
            delete mdi.data();
        }
    }
    // Shows the window and accepts the start-up notice.
    void Abrir() {
        // The start-up notice is modal. The driver clicks its "cmd" button, the test waits up to
        // five seconds for the script to end, and the short wait lets the events queued by the
        // closing notice run.
        DialogDriver driver;
        driver.then(QStringLiteral("F_ESCUDO"),
                    [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("cmd"))->click(); });
        mdi->Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.finished(); }, 5000));
        QTest::qWait(10);
    }
    // A network registration for this copy, with a declarant locked.
    void Registrar() {
        // Both steps must succeed: the user folder "_Usuarios" is initialised, then the shared
        // connection to the copied database is opened. Only then is the manager put in the
        // globals, where the window looks for it.
        red = std::make_shared<clsGestorRed>();
        ASSERT_TRUE(red->booInicializar(carpeta.ruta(QStringLiteral("_Usuarios"))));
        red->strBD_RED = carpeta.ruta(QStringLiteral("QARNON06.MDB"));
        ASSERT_TRUE(red->booConectarAccesoCompartido());
        globales.objGestorRed = red;
    }
    // Only visible top-level entries are counted, so main menus hidden while a child's menu bar is
    // shown do not appear in the list.
    QStringList titulosMenu() const {
        QStringList out;
        for (QAction* a : mdi->menuBar()->actions())
            if (a->isVisible()) out << a->text();
        return out;
    }

    ProgramaTemporal carpeta{false};
    VarGlobal globales;
    FakePrompts prompts;
    std::shared_ptr<GestorIVAContado> iva = std::make_shared<GestorIVAContado>();
    std::shared_ptr<clsGestorRed> red;
    QPointer<Mdi> mdi;
};

// The open help window, wherever it belongs.
QTextBrowser* navegadorAyuda() {
    // Scans every live widget rather than the main window's children. It expects at most one
    // browser named "txtAyuda" and returns nullptr when none is open.
    QTextBrowser* hallado = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->objectName() == QLatin1String("txtAyuda")) {
            EXPECT_EQ(hallado, nullptr) << "more than one help window";
            hallado = b;
        }
    return hallado;
}

// The child is shown at once, which puts it in the MDI area as a sub-window. The Ventana
// destructor deletes any that a test leaves open.
VentanaHija* nuevaHija() {
    auto* h = new VentanaHija(QStringLiteral("mnuVacio"));
    h->Mostrar();
    return h;
}

} // namespace

// A new window starts in C. A value set later is trimmed and compared without case, and only a
// lone E gives E. For example, " e" becomes "E", while "EE", "x" and "" all fall back to "C".
TEST(Mdi, TheLanguageIsEOrC) {
    Mdi mdi;
    EXPECT_EQ(mdi.strIdioma(), QStringLiteral("C"));
    for (const auto& [valor, idioma] : {std::pair{"e ", "E"}, std::pair{"E", "E"}, std::pair{" e", "E"},
                                        std::pair{"x", "C"}, std::pair{"", "C"}, std::pair{"EE", "C"}}) {
        mdi.strIdioma(QString::fromLatin1(valor));
        EXPECT_EQ(mdi.strIdioma(), QString::fromLatin1(idioma)) << valor;
    }
}

// Each language gets its own fresh window. The checks cover the six menu titles, the title prefix,
// which language mark is checked, the hidden update entry, the separator at mnuDec[2], and that
// the VAT manager was told the language once.
TEST(Mdi, LoadSetsTheTextsTheLanguageMarksAndHidesTheUpdateEntry) {
    for (const char* idioma : {"C", "E"}) {
        Ventana v(QString::fromLatin1(idioma));
        v.Abrir();
        const bool eus = idioma[0] == 'E';
        EXPECT_EQ(v.titulosMenu(), eus ? QStringList({"&Aitortzailea", "&Tresnak", "&Inprimaketa/Internet",
                                                      "&Beste aukera batzuk", "&Laguntza", "A&raudia"})
                                       : QStringList({"&Declarante", "&Utilidades", "&Impresión/Internet",
                                                      "&Otras opciones", "A&yuda", "&Normativa"}));
        EXPECT_TRUE(v.mdi->windowTitle().startsWith(eus ? QStringLiteral("Orvandia - B.E.Z. 2005-2007 (")
                                                        : QStringLiteral("Orvandia - I.V.A. 2005-2007 (")));
        EXPECT_EQ(v.mdi->mnuIdCas->isChecked(), !eus);
        EXPECT_EQ(v.mdi->mnuIdEus->isChecked(), eus);
        EXPECT_FALSE(v.mdi->mnuAyActualizar->isVisible());
        EXPECT_TRUE(v.mdi->mnuDec[2]->isSeparator());
        EXPECT_EQ(v.mdi->mnuDec[2]->text(), QString());
        EXPECT_EQ(v.iva->idiomas, QStringList({QString::fromLatin1(idioma)}));
        EXPECT_TRUE(v.mdi->isVisible());

        // A normal load raises no box at all.
        EXPECT_EQ(cajas(v.prompts), QStringList());
    }
}

// Two entries of one menu with the same access key make Alt+key (or the key
// in an open menu) land on the wrong one: every menu's keys are distinct in
// both languages.
TEST(Mdi, EveryMenuHasDistinctAccessKeysInBothLanguages) {
    for (const char* idioma : {"C", "E"}) {
        Ventana v(QString::fromLatin1(idioma));
        v.Abrir();
        // Held in a std::function so the lambda can call itself for submenus. Each call has its
        // own map, so keys are compared only within one menu. For example, "&Declarante" gives i =
        // 0 and the key 'd'.
        std::function<void(const QList<QAction*>&, const QString&)> revisar =
            [&](const QList<QAction*>& acciones, const QString& menu) {
                QMap<QChar, QString> vistas;
                for (QAction* a : acciones) {
                    if (a->menu()) revisar(a->menu()->actions(), a->text());
                    const qsizetype i = a->text().indexOf(QLatin1Char('&'));
                    // Separators, texts without '&' and a trailing '&' have no access key and are
                    // skipped.
                    if (a->isSeparator() || i < 0 || i + 1 >= a->text().size()) continue;
                    // Lower-cased so that 'D' and 'd' count as the same key.
                    const QChar tecla = a->text().at(i + 1).toLower();
                    EXPECT_FALSE(vistas.contains(tecla))
                        << idioma << " menu '" << menu.toStdString() << "': '" << a->text().toStdString()
                        << "' and '" << vistas.value(tecla).toStdString() << "'";
                    vistas.insert(tecla, a->text());
                }
            };
        revisar(v.mdi->menuBar()->actions(), QStringLiteral("(bar)"));
    }
}

// CargarConceptos is replaced by a hook that records each language it is asked to load, so reloads
// can be counted.
TEST(Mdi, SwitchingLanguageReloadsOnlyOnAChangeButAlwaysWritesTheIni) {
    Ventana v;
    QStringList conceptos;
    serviciosPrograma().CargarConceptos = [&](const QString& i) { conceptos << i; };
    v.Abrir();
    const QString titulo = v.mdi->windowTitle();

    v.mdi->mnuIdEus->trigger();
    EXPECT_EQ(v.mdi->strIdioma(), QStringLiteral("E"));
    EXPECT_EQ(v.mdi->MnuDeclarante->title(), QStringLiteral("&Aitortzailea"));
    EXPECT_EQ(standardTextsLanguage(), QStringLiteral("E")); // Qt's own dialogs follow
    EXPECT_TRUE(v.mdi->windowTitle().startsWith(QStringLiteral("Orvandia - B.E.Z. 2005-2007 (")));
    EXPECT_EQ(v.mdi->windowTitle().count(QLatin1Char('(')), 1); // one version suffix, not two
    EXPECT_TRUE(v.mdi->mnuIdEus->isChecked());
    EXPECT_FALSE(v.mdi->mnuIdCas->isChecked());
    EXPECT_EQ(v.iva->idiomas, QStringList({"C", "E"}));
    EXPECT_EQ(conceptos, QStringList({"E"}));
    EXPECT_EQ(v.carpeta.leerIni(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("E"));

    // The language in use again: nothing reloads, the INI file is written all the same.
    ASSERT_TRUE(QFile::remove(v.carpeta.ini()));
    v.mdi->mnuIdEus->trigger();
    EXPECT_TRUE(v.mdi->mnuIdEus->isChecked());
    EXPECT_EQ(v.iva->idiomas, QStringList({"C", "E"}));
    EXPECT_EQ(conceptos, QStringList({"E"}));
    EXPECT_EQ(v.carpeta.leerIni(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("E"));

    v.mdi->mnuIdCas->trigger();
    // Back in C the title equals the first one exactly, so the version suffix is rebuilt and not
    // added again.
    EXPECT_EQ(v.mdi->windowTitle(), titulo);
    EXPECT_EQ(standardTextsLanguage(), QStringLiteral("C"));
    EXPECT_EQ(v.iva->idiomas, QStringList({"C", "E", "C"}));
    EXPECT_EQ(conceptos, QStringList({"E", "C"}));
    EXPECT_EQ(v.carpeta.leerIni(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("C"));
    EXPECT_EQ(cajas(v.prompts), QStringList());
}

TEST(Mdi, TheFirstActivationShowsTheNoticeAndTheInformationScreenOnlyWhenAsked) {
    // Each case is the INI value of Instalacion/Mostrar. It is trimmed and compared without case:
    // " s " and "S" bring up the information screen, while "N", an empty value and a missing file
    // do not.
    struct Caso {
        const char* mostrar; // nullptr: no INI file
        bool informacion;
    };
    for (const Caso& caso :
         {Caso{" s ", true}, Caso{"S", true}, Caso{"N", false}, Caso{"", false}, Caso{nullptr, false}}) {
        SCOPED_TRACE(caso.mostrar ? caso.mostrar : "no INI");
        Ventana v(QStringLiteral("E"));
        if (caso.mostrar)
            v.carpeta.escribirIni(QStringLiteral("Instalacion"), QStringLiteral("Mostrar"),
                                  QString::fromLatin1(caso.mostrar));
        QStringList textos;
        QString idiomaInfo;
        DialogDriver driver;
        // The notice's title labels and then its message labels are collected in that order. The
        // expected list holds both languages even though the window is in E.
        driver.then(QStringLiteral("F_ESCUDO"), [&](QWidget* w) {
            auto* escudo = static_cast<F_ESCUDO*>(w);
            for (QLabel* l : escudo->lblTitulo)
                textos << l->text();
            for (QLabel* l : escudo->lblMsg)
                textos << l->text();
            escudo->cmd->click();
        });
        if (caso.informacion)
            driver.then(QStringLiteral("F_INFOR"), [&](QWidget* w) {
                idiomaInfo = w->windowTitle();
                w->findChild<QPushButton*>(QStringLiteral("cmd_0"))->click();
            });
        v.mdi->Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.finished(); }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(
            textos,
            QStringList(
                {"B.E.Z.-Balio Erantsiaren Gaineko Zerga 2005-2007",
                 "I.V.A.-Impuesto sobre el Valor Añadido 2005-2007",
                 "Programa hau Balio Erantsiaren gaineko Zergaren aitorpena errazteko asmoz egina izan da.",
                 "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.",
                 "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su "
                 "declaración del Impuesto sobre el Valor Añadido.",
                 "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo "
                 "caso, prevalecerá esta."}));
        if (caso.informacion) {
            EXPECT_EQ(idiomaInfo, QStringLiteral("Informazioa"));
        }

        // Later activations show nothing again.
        QEvent activar(QEvent::WindowActivate);
        QApplication::sendEvent(v.mdi, &activar);
        v.mdi->hide();
        v.mdi->Show();
        QTest::qWait(30);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The expected refusal text is chosen by the window's language, not by the child's.
TEST(Mdi, ClosingWithAChildWindowOpenIsRefusedInTheWindowsLanguage) {
    for (const auto& [idioma, caja] :
         {std::pair{QStringLiteral("C"), kRefusalC}, std::pair{QStringLiteral("E"), kRefusalE}}) {
        Ventana v(idioma);
        v.Abrir();
        VentanaHija* hija = nuevaHija();
        // The close box and Declarante > Salir both ask to close.
        EXPECT_FALSE(v.mdi->close());
        // mnuDec[3] is the Salir entry. Each of the two attempts raises one box, so two boxes are
        // expected.
        v.mdi->mnuDec[3]->trigger();
        EXPECT_EQ(cajas(v.prompts), QStringList({caja, caja}));
        EXPECT_TRUE(v.mdi->isVisible());
        // After a refusal the window, its screen manager and the single sub-window are all still
        // there.
        EXPECT_TRUE(v.globales.objGestorPantallas.booAsignado());
        EXPECT_EQ(v.mdi->mdiArea->subWindowList().size(), 1);

        // Without children the window closes and the globals go with it.
        hija->Descargar();
        QTest::qWait(10);
        EXPECT_TRUE(v.mdi->close());
        // The closed window is deleted through a deferred delete. Flushing those events makes the
        // QPointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(v.mdi.isNull());
        EXPECT_FALSE(v.globales.objGestorPantallas.booAsignado());
        EXPECT_FALSE(v.globales.colListas.booAsignado());
        EXPECT_FALSE(v.globales.booHayFrmPrincipal());
        // The VAT manager stays assigned, while the screen manager, the lists and the main-form
        // reference are released.
        EXPECT_TRUE(v.globales.objGestorIVA.booAsignado());
        // Closing without children raises no new box.
        EXPECT_EQ(cajas(v.prompts).size(), 2);
    }
}

// While any child is open, its menu bar replaces the six main menus. The child is maximised and
// has no close button.
TEST(Mdi, AChildWindowsMenuBarTakesThePlaceOfTheMainMenus) {
    Ventana v;
    v.Abrir();
    const QStringList principales = v.titulosMenu();
    ASSERT_EQ(principales.size(), 6);

    VentanaHija* lista = nuevaHija();
    EXPECT_EQ(v.titulosMenu(), QStringList({""})); // the child's one empty entry
    EXPECT_EQ(lista->Menus().size(), 1);
    EXPECT_TRUE(v.mdi->menuBar()->actions().contains(lista->Menus().first()->menuAction()));
    EXPECT_TRUE(v.mdi->mdiArea->subWindowList().first()->isMaximized());
    EXPECT_FALSE(v.mdi->mdiArea->subWindowList().first()->windowFlags() & Qt::WindowCloseButtonHint);

    // A second child (the editor over a returns list): still no main menus; a hidden menu stays hidden.
    auto* editor = new VentanaHija(QStringLiteral("Mnu"));
    editor->AgregarMenu(QStringLiteral("mnuOtrasOpciones"), false);
    editor->Mostrar();
    EXPECT_EQ(v.titulosMenu(), QStringList({""}));
    // Back to the first child when the second closes itself; the main menus when both are gone.
    editor->close();
    QTest::qWait(20);
    EXPECT_EQ(v.mdi->mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(v.titulosMenu(), QStringList({""}));
    lista->Descargar();
    QTest::qWait(20);
    EXPECT_TRUE(v.mdi->mdiArea->subWindowList().isEmpty());
    EXPECT_EQ(v.titulosMenu(), principales);
    // Exactly six entries are left once both children are gone, so no child menu remains on the
    // bar.
    EXPECT_EQ(v.mdi->menuBar()->actions().size(), 6);
}

TEST(Mdi, ListaDeclarantesReleasesTheDeclarantLocksAndOpensTheListAsAChild) {
    Ventana v;
    v.Registrar();
    // The window's own manager locks the declarant. A second connection to the same database then
    // failing to lock shows that the lock is held.
    ASSERT_TRUE(v.red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("12345678Z")));
    clsGestorRed otraCopia;
    ASSERT_TRUE(otraCopia.booInicializar(v.carpeta.ruta(QStringLiteral("_Usuarios"))));
    otraCopia.strBD_RED = v.carpeta.ruta(QStringLiteral("QARNON06.MDB"));
    ASSERT_TRUE(otraCopia.booConectarAccesoCompartido());
    ASSERT_FALSE(otraCopia.booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("12345678Z")));

    std::vector<ServiciosPrograma::ListaDeclarantes> pedidas;
    // The hook checks that the second connection can now take the lock, which proves the window
    // released it before making the list. It then releases the lock again so the next call can
    // repeat the check. The returned child is shown by the window, as the sub-window count
    // confirms.
    serviciosPrograma().nuevaListaDeclarantes = [&](const ServiciosPrograma::ListaDeclarantes& p) {
        // The locks are gone before the list is made.
        EXPECT_TRUE(otraCopia.booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("12345678Z")));
        otraCopia.Desbloquear(QStringLiteral("DECLARANTE"), QString());
        pedidas.push_back(p);
        return new VentanaHija();
    };
    v.Abrir();
    // The entry is enabled because a list hook is provided. Without one it stays disabled, as the
    // entries test shows.
    EXPECT_TRUE(v.mdi->mnuDec[0]->isEnabled());
    v.mdi->mnuDec[0]->trigger();
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_TRUE(pedidas[0].booNuevo);
    EXPECT_EQ(pedidas[0].strIdioma, QStringLiteral("C"));
    EXPECT_EQ(pedidas[0].strNifSeleccionado, QString());
    EXPECT_EQ(pedidas[0].colAcotacion, nullptr);
    EXPECT_EQ(v.mdi->mdiArea->subWindowList().size(), 1);

    // From the returns list: the declarant and the filters it was given, the same collection.
    auto filtros = std::make_shared<Collection>();
    // The lock is taken again so the second request repeats the release check.
    ASSERT_TRUE(v.red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("12345678Z")));
    // Calls through the main-form reference in the globals, as the returns list does. The filter
    // collection is passed on as the same pointer.
    v.globales.frmPrincipal().ListaDeclarantes(false, QStringLiteral("12345678Z"), filtros);
    ASSERT_EQ(pedidas.size(), 2u);
    EXPECT_FALSE(pedidas[1].booNuevo);
    EXPECT_EQ(pedidas[1].strNifSeleccionado, QStringLiteral("12345678Z"));
    EXPECT_EQ(pedidas[1].colAcotacion, filtros);
    EXPECT_EQ(cajas(v.prompts), QStringList());
}

// Help documents are looked up in the program folder's "_HTML" directory. Their names are built
// from the document name and the window's language, for example IVA_C.HTML.
TEST(Mdi, HelpOpensTheDocumentOfTheWindowsLanguage) {
    Ventana v;
    v.Abrir();
    v.mdi->mnuAyInd->trigger();
    QTextBrowser* ayuda = navegadorAyuda();
    ASSERT_NE(ayuda, nullptr);
    EXPECT_EQ(ayuda->source(), QUrl::fromLocalFile(v.carpeta.ruta(QStringLiteral("_HTML/IVA_C.HTML"))));
    // The same browser is reused. The pointer found above is still valid, and navegadorAyuda fails
    // if a second browser appears.
    v.mdi->mnuNorm->trigger();
    EXPECT_EQ(ayuda->source(), QUrl::fromLocalFile(v.carpeta.ruta(QStringLiteral("_HTML/NORMATIVA_C.HTML"))));
    // A screen asks through the first form: the main window's language, not the caller's.
    v.mdi->mnuIdEus->trigger();
    // The call comes after switching to E, so the result is IVA_E.HTML with the requested section
    // as its fragment.
    v.globales.frmPrincipal().MostrarAyuda(QStringLiteral("IVA"), QStringLiteral("PERIODO"));
    QUrl esperada = QUrl::fromLocalFile(v.carpeta.ruta(QStringLiteral("_HTML/IVA_E.HTML")));
    esperada.setFragment(QStringLiteral("PERIODO"));
    EXPECT_EQ(ayuda->source(), esperada);
    EXPECT_EQ(cajas(v.prompts), QStringList());

    // A document that is not there is reported under the operation's title.
    QFile::remove(v.carpeta.ruta(QStringLiteral("_HTML/NORMATIVA_E.HTML")));
    // Both language versions are removed, so the box comes up whichever document the window looks
    // for.
    QFile::remove(v.carpeta.ruta(QStringLiteral("_HTML/NORMATIVA_C.HTML")));
    v.mdi->mnuNorm->trigger();
    ASSERT_EQ(cajas(v.prompts).size(), 1);
    EXPECT_TRUE(cajas(v.prompts)[0].startsWith(
        QStringLiteral("Mostrar ayuda|64|No se encuentra el documento de ayuda")));
    // The help window is deleted here because the fixture's destructor removes only child windows
    // and the main window.
    delete ayuda->window();
}

TEST(Mdi, EntriesOfOtherPartsAreOfferedOnceProvidedAndReportTheirFailures) {
    // Each entry pairs a pointer to the window's action with a function that installs a throwing
    // hook, plus the title expected on the error box.
    struct Entrada {
        QAction* Mdi::*accion;
        std::function<void(ServiciosPrograma&, std::function<void()>)> registrar;
        const char* titulo;
    };
    // conVentana wraps hooks that receive the window. conIdioma wraps hooks that receive a
    // language, and those must get "E", the second window's language.
    auto conVentana = [](std::function<void(Mdi&)> ServiciosPrograma::*miembro) {
        return [miembro](ServiciosPrograma& s, std::function<void()> f) { s.*miembro = [f](Mdi&) { f(); }; };
    };
    auto conIdioma = [](std::function<void(const QString&)> ServiciosPrograma::*miembro) {
        return [miembro](ServiciosPrograma& s, std::function<void()> f) {
            s.*miembro = [f](const QString& idioma) {
                EXPECT_EQ(idioma, QStringLiteral("E"));
                f();
            };
        };
    };
    const std::vector<Entrada> entradas = {
        {&Mdi::mnuHacerCop, conVentana(&ServiciosPrograma::HacerCopiaSeguridad), "Hacer copia seguridad"},
        {&Mdi::mnuRecuperarCop, conVentana(&ServiciosPrograma::RecuperarCopiaSeguridad),
         "Recuperar Copia Seguridad"},
        {&Mdi::mnuInternet, conVentana(&ServiciosPrograma::ListaPresentaciones), "Menu Impresión/Internet"},
        {&Mdi::mnuEscrito, conIdioma(&ServiciosPrograma::EscritoRectificacion), "mnuEscrito"},
        {&Mdi::mnuRequer, conIdioma(&ServiciosPrograma::ContestacionRequerimiento), "mnuRequer"},
        {&Mdi::mnuRecurso, conIdioma(&ServiciosPrograma::RecursoReposicion), "mnuRecurso"},
    };
    {
        // In a window built with no hooks installed, all six entries and the first two Declarante
        // entries are disabled.
        Ventana v;
        v.Abrir();
        for (const Entrada& e : entradas)
            EXPECT_FALSE((v.mdi->*(e.accion))->isEnabled()) << e.titulo;
        EXPECT_FALSE(v.mdi->mnuDec[0]->isEnabled());
        EXPECT_FALSE(v.mdi->mnuDec[1]->isEnabled());
    }
    Ventana v(QStringLiteral("E"));
    int llamadas = 0;
    // The hooks are installed after the second window is built but before it is shown, and that is
    // enough for them to enable the entries.
    for (const Entrada& e : entradas)
        e.registrar(serviciosPrograma(), [&] {
            ++llamadas;
            // Every hook throws. The window must catch each failure and show its message under the
            // entry's own title, and the failure must not end the test.
            throw RuntimeError(QStringLiteral("sin impresora"));
        });
    v.Abrir();
    QStringList esperadas;
    for (const Entrada& e : entradas) {
        ASSERT_TRUE((v.mdi->*(e.accion))->isEnabled()) << e.titulo;
        (v.mdi->*(e.accion))->trigger();
        esperadas << QString::fromUtf8(e.titulo) + QStringLiteral("|64|sin impresora");
    }
    EXPECT_EQ(llamadas, 6);
    EXPECT_EQ(cajas(v.prompts), esperadas);
}

TEST(Mdi, TheUpdateWindowCanEndTheProgram) {
    // The updater's result decides the outcome. false keeps the window; true makes it unload
    // itself, which the deferred delete then completes and which also releases the screen manager.
    for (bool descargarse : {false, true}) {
        Ventana v;
        int veces = 0;
        serviciosPrograma().Actualizador = [&](Mdi&, const QString& idioma) {
            ++veces;
            EXPECT_EQ(idioma, QStringLiteral("C"));
            return descargarse;
        };
        v.Abrir();
        // The entry is hidden after load, but triggering the hidden action still runs the updater.
        v.mdi->mnuAyActualizar->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(veces, 1);
        EXPECT_EQ(v.mdi.isNull(), descargarse);
        EXPECT_EQ(v.globales.objGestorPantallas.booAsignado(), !descargarse);
    }
}

TEST(Mdi, TheContactEntryOpensTheContactScreenInTheWindowsLanguage) {
    Ventana v(QStringLiteral("E"));
    v.Abrir();
    QString titulo;
    DialogDriver driver;
    driver.then(QStringLiteral("F_ATTCON"), [&](QWidget* w) {
        titulo = w->windowTitle();
        static_cast<QDialog*>(w)->reject();
    });
    // The trigger is queued on the window's event loop, so it and the modal contact screen it
    // opens run inside qWaitFor. The driver reads the screen's title and rejects it.
    QTimer::singleShot(0, v.mdi, [&] { v.mdi->mnuAyCons->trigger(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.finished(); }, 5000));
    EXPECT_EQ(titulo, QStringLiteral("Kontsulten arreta"));
}
