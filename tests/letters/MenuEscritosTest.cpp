// The main window's letter, backup and restore entries, as the program
// registers them, in both languages.
#include "../startup/EntornoArranque.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorMensajesBD.h"
#include "components/impl/escritos/DialogoEscrito.h"
#include "forms/Escritos.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"
#include "installation/DialogDriver.h"
#include "installation/clsGestorRed.h"
#include "startup/CopiasSeguridad.h"
#include "startup/Mdi.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace QARNO_MAIN;

namespace {

// A started program: the globals over the folder's databases, the entries
// registered as main() does, and the main window open.
struct Programa {
    // The order matters: the globals and database connections come first, then the letter and
    // backup services are registered and the concepts loaded for the language, and only then is
    // the main window built. The splash form F_ESCUDO is dismissed by the driver, and the
    // constructor waits up to 5 s for that.
    explicit Programa(const QString& idioma) {
        // Unscripted prompts are allowed so that a box shown during startup does not fail the
        // test.
        prompts.allowUnexpected(true);
        g.strRutaTrabajo = carpeta.carpeta.path();
        g.objGestorPantallas = pantallasDeReferencia();
        g.objGestorIVA = std::make_shared<GestorIVAContado>();
        g.colListas = std::make_shared<Collection>();
        auto lectura = std::make_shared<ConexionBDSqlite>();
        // The reading and writing connections open different files; the last argument is true for
        // the reading one and false for the writing one.
        EXPECT_TRUE(lectura->booAbrir(carpeta.ruta("QARNOR06.MDB"), 0, true));
        g.objBDLectura = lectura;
        auto escritura = std::make_shared<ConexionBDSqlite>();
        EXPECT_TRUE(escritura->booAbrir(carpeta.ruta("QARNOW06.MDB"), 0, false));
        g.objBDEscritura = escritura;
        auto mensajes = std::make_shared<GestorMensajesBD>();
        EXPECT_TRUE(mensajes->booInicializar(carpeta.ruta("QARNOR06.MDB"), "IVA", "IVA"));
        g.objGestorMensajes = mensajes;
        red = std::make_shared<clsGestorRed>();
        EXPECT_TRUE(red->booInicializar(carpeta.ruta("_Usuarios")));
        red->strBD_RED = carpeta.ruta("QARNON06.MDB");
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        g.objGestorRed = red;

        RegistrarEscritos(serviciosPrograma());
        RegistrarCopias(serviciosPrograma());
        serviciosPrograma().CargarConceptos(idioma);
        mdi = new Mdi();
        mdi->strIdioma(idioma);
        DialogDriver driver;
        // The handler is registered before Show, which brings up F_ESCUDO; it clicks the form's
        // "cmd" button.
        driver.then(QStringLiteral("F_ESCUDO"),
                    [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("cmd"))->click(); });
        mdi->Show();
        // qWaitFor keeps processing events and polls until the driver has run its step or 5000 ms
        // pass.
        EXPECT_TRUE(QTest::qWaitFor([&] { return driver.finished(); }, 5000));
    }
    // A QPointer becomes null if the window was deleted elsewhere, and deleting null does nothing.
    // The destructor body runs before the members are destroyed, so the window goes before the
    // globals and the folder.
    ~Programa() { delete mdi.data(); }

    // The folder is the first member constructed, so it is destroyed last.
    ProgramaTemporal carpeta{false};
    VarGlobal g;
    FakePrompts prompts;
    std::shared_ptr<clsGestorRed> red;
    QPointer<Mdi> mdi;
};

} // namespace

TEST(MenuEscritos, EachLetterOpensFromTheMainWindowWithTheConceptsOfItsLanguage) {
    struct Entrada {
        // A pointer to a member of Mdi lets one loop read each menu action from whichever window
        // this language's Programa built.
        QAction* Mdi::*accion;
        const char* formulario;
        // Indexed by the bool eus: 0 for "C", 1 for "E".
        const char* titulo[2];
    };
    const Entrada entradas[] = {
        {&Mdi::mnuEscrito, "ImpresoRectificacion", {"Escrito de rectificación", "Zuzenketa-idazkia"}},
        {&Mdi::mnuRequer,
         "ImpresoRequerimiento",
         {"Contestación a requerimiento", "Errekerimenduari erantzuna"}},
        {&Mdi::mnuRecurso, "ImpresoRecurso", {"Recurso de reposición", "Berraztertzeko errekurtsoa"}},
    };
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // A fresh program is built for each language, because the language is set when the window
        // is built and the concepts are loaded.
        Programa p(idioma);
        for (const Entrada& e : entradas) {
            SCOPED_TRACE(e.formulario);
            QAction* accion = p.mdi->*(e.accion);
            ASSERT_TRUE(accion->isEnabled());
            QStringList visto;
            DialogDriver driver;
            driver.then(QString::fromLatin1(e.formulario), [&](QWidget* w) {
                auto* d = static_cast<DialogoEscrito*>(w);
                visto << d->windowTitle() << d->findChild<QLabel*>(QStringLiteral("lblAsunto"))->text()
                      << QString::number(d->chkConceptos.size()) << d->chkConceptos.front().second->text()
                      << d->txtNIF->text();
                d->cmdSalir->click();
            });
            // trigger must run the dialog and its handler before it returns, since the driver is
            // checked as finished right after.
            accion->trigger();
            ASSERT_TRUE(driver.finished());
            const bool eus = QLatin1String(idioma) == QLatin1String("E");
            // Opened from the main window, each letter is expected to show seven concept boxes,
            // with Cuota or Kuota first, and an empty NIF.
            EXPECT_EQ(visto, (QStringList{QString::fromUtf8(e.titulo[eus]),
                                          eus ? "Eredua 300 - Balio Erantsiaren gaineko Zerga"
                                              : "Modelo 300 - Impuesto sobre el Valor Añadido",
                                          "7", eus ? "Kuota" : "Cuota", ""}));
        }
        EXPECT_TRUE(cajas(p.prompts).isEmpty());
    }
}

// Both choosers are answered with an empty name. Afterwards the window must be enabled, the
// writing database still open and the network access not exclusive.
TEST(MenuEscritos, BackupAndRestoreOpenFromTheMainWindowAndGiveItBack) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        Programa p(idioma);
        p.prompts.expectFile("chooseFolder", "");
        p.mdi->mnuHacerCop->trigger();
        p.prompts.expectFile("openFile", "");
        p.mdi->mnuRecuperarCop->trigger();
        // Exactly two prompts are expected, in order: the folder chooser for the backup, then the
        // file chooser for the restore.
        ASSERT_EQ(p.prompts.calls().size(), 2u);
        EXPECT_EQ(p.prompts.calls().at(0).title, QLatin1String(idioma) == QLatin1String("E")
                                                     ? "Segurtasun-kopiaren karpeta"
                                                     : "Carpeta de la copia de seguridad");
        EXPECT_EQ(p.prompts.calls().at(1).title, QLatin1String(idioma) == QLatin1String("E")
                                                     ? "Segurtasun-kopia berreskuratu"
                                                     : "Recuperar copia de seguridad");
        EXPECT_TRUE(p.mdi->isEnabled());
        EXPECT_TRUE(p.g.objBDEscritura->booAbierta());
        EXPECT_FALSE(p.red->exclusive());
    }
}
