/*
 * Builds a program started as a user would start it, for the declarant tests. The build's
 * databases and help documents are copied into a temporary program folder, and a
 * local-installation INI is written there. Global objects are then created and the real start-up
 * runs, with process launching and installation preparation replaced by stubs, and the start-up
 * notice is clicked away. Programa performs these steps in that order and keeps its own read-write
 * connection to QARNOW06.MDB for seeding and checking PERSONAS. Its destructor undoes them in
 * reverse order. Esperar polls a condition while Qt events keep running.
 */
#include "Entorno.h"

#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/RegistroDeclarantes.h"
#include "forms/ServiciosDeclarantes.h"
#include "library/IniFile.h"
#include "startup/Main.h"
#include "startup/Mdi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

void EscribirInstalacionLocal(const QString& ini, const QString& idioma) {
    IniFile::write(ini, QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez"), QStringLiteral("N"));
    IniFile::write(ini, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"),
                   QStringLiteral("LOCAL"));
    IniFile::write(ini, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"), QString());
    IniFile::write(ini, QStringLiteral("Instalacion"), QStringLiteral("Mostrar"), QStringLiteral("N"));
    IniFile::write(ini, QStringLiteral("Opciones"), QStringLiteral("Idioma"), idioma);
}

void CopiarBasesDeDatos(const TempProgramFolder& carpeta) {
    // Copied by name. Programa opens QARNOW06 as the user database, and the tests read the
    // BLOQUEOS lock rows from QARNON06.
    for (const char* nombre : {"QARNOR06.MDB", "QARNOW06.MDB", "QARNON06.MDB"})
        carpeta.copyFromBuild(QString::fromLatin1(nombre));
    // The help documents, which the help buttons open.
    QDir().mkpath(carpeta.file(QStringLiteral("_HTML")));
    // QDir::Files lists only the files directly in the build's _HTML folder, so subfolders are not
    // copied.
    for (const QString& f : QDir(buildProgramPath(QStringLiteral("_HTML"))).entryList(QDir::Files))
        carpeta.copyFromBuild(QStringLiteral("_HTML/") + f);
}

Mdi* ArrancarPrograma() {
    RegistrarDeclarantes();
    QARNO_MAIN::FabricaArranque fabrica = QARNO_MAIN::FabricaArranque::Predeterminada();
    // Cleared so that start-up sees no command-line arguments from the test runner.
    fabrica.argumentos.clear();
    // Any process launch reports success without starting anything. The preparation stub returns
    // true and leaves its three flags untouched.
    fabrica.booLanzarProceso = [](const QString&, const QStringList&, bool) { return true; };
    fabrica.booPrepararInstalacion = [](bool&, bool&, bool&) { return true; };
    // The start-up notice opens at the main window's first activation: dismissed at once.
    DialogDriver notice;
    // Clicks the first push button found inside the F_ESCUDO window.
    notice.then(QStringLiteral("F_ESCUDO"), [](QWidget* w) {
        if (auto* b = w->findChild<QPushButton*>()) b->click();
    });
    Mdi* mdi = QARNO_MAIN::Main(fabrica);
    // Waits with Esperar's default limit of 5000 ms, and only when start-up returned a main
    // window.
    if (mdi) Esperar([&] { return notice.finished() && !QApplication::activeModalWidget(); });
    return mdi;
}

// The condition is checked before the clock, so it is evaluated at least once even when ms is 0.
// QTest::qWait(5) processes events between checks, which lets the windows being waited on
// progress.
bool Esperar(const std::function<bool()>& condicion, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    while (!condicion()) {
        if (reloj.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

Programa::Programa(const QString& idioma, const std::function<void()>& registrar) {
    // The databases and the INI must be in the folder before start-up reads them. The globals must
    // exist before registrar runs, as the header requires.
    CopiarBasesDeDatos(carpeta);
    EscribirInstalacionLocal(carpeta.iniPath(), idioma);
    globales = std::make_unique<VarGlobal>();
    if (registrar) registrar();
    mdi = ArrancarPrograma();
    // Records a non-fatal failure; the object is still built with mdi null, so Lista returns
    // nullptr.
    if (!mdi) ADD_FAILURE() << "the program did not start";
    m_usuario = std::make_unique<Database>();
    m_usuario->open(carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
}

Programa::~Programa() {
    // The test's connection is closed first, before the program's windows are torn down.
    m_usuario.reset();
    if (mdi) {
        // Subwindows are deleted directly. qWait and the DeferredDelete flush then destroy objects
        // queued with deleteLater before the globals go.
        for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
            delete w;
        mdi->close();
        QTest::qWait(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    globales.reset();
}

Database& Programa::usuario() {
    return *m_usuario;
}

void Programa::Alta(const QString& nif, const QString& nombre, const QString& situacionCas,
                    const QString& situacionEus) {
    // SIT_TRIB_RES is always 'S'. The two situations come from the caller or from the header's
    // defaults.
    m_usuario->exec(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_RES, SIT_TRIB_CAS, SIT_TRIB_EUS) "
                       "VALUES (?, ?, 'S', ?, ?)"),
        {Value(nif), Value(nombre), Value(situacionCas), Value(situacionEus)});
}

int Programa::Declarantes() {
    return m_usuario->scalar(QStringLiteral("SELECT COUNT(*) FROM PERSONAS")).toInt();
}

QString Programa::Nombre(const QString& nif) {
    return m_usuario->scalar(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {Value(nif)})
        .toText();
}

// Returns the first subwindow whose widget is a declarant list, or nullptr when there is none or
// the program did not start.
F_DECLARANTE_LISTA* Programa::Lista() const {
    if (!mdi) return nullptr;
    for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
        if (auto* l = qobject_cast<F_DECLARANTE_LISTA*>(w->widget())) return l;
    return nullptr;
}

F_DECLARANTE_LISTA* Programa::Abrir(const QString& nif, CollectionPtr acotacion) {
    // Opens the list through the main window, positioned on nif with the given filters, then finds
    // it among the subwindows.
    mdi->ListaDeclarantes(false, nif, std::move(acotacion));
    return Lista();
}
