// The update screen over a working folder shared by running copies, with a
// recording program start; and the updater stand-in itself.
#include "../startup/EntornoArranque.h"
#include "components/impl/GestorMensajesBD.h"
#include "core/ProgramPaths.h"
#include "forms/VarGlobal.h"
#include "installation/F_ACTUALIZADOR.h"
#include "installation/clsGestorRed.h"
#include "installation/clsObtenerBdAnterior.h"
#include "library/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Title the refusal box must carry when another copy is still working with the program.
const QString kTitulo = QStringLiteral("Actualización del programa");
// Text of the refusal shown when a second copy is connected to the same users folder and database.
const QString kPAN6 =
    QStringLiteral("Hay otros usuarios trabajando con el programa. Inténtelo cuando hayan salido todos.");

// One recorded call of the screen's program-start hook: the program path, its arguments, and
// whether the caller asked to wait for it.
struct Arranque {
    QString programa;
    QStringList argumentos;
    // Defaults to waiting, so the first test's check that the updater was started without waiting
    // means the screen passed false itself.
    bool esperar = true;
};

// A working folder with this copy registered and connected, the screen and
// message components, and the update screen with a recording program start.
struct Entorno {
    // Declared first on purpose: trabajo is initialised from carpeta, and members are built in
    // declaration order.
    TempProgramFolder carpeta;
    QString trabajo = carpeta.file(QStringLiteral("trabajo"));
    VarGlobal g;
    FakePrompts prompts;
    // Shared between the test and g.objGestorRed, so after a click the test can still ask whether
    // this copy holds exclusive access or is connected.
    std::shared_ptr<clsGestorRed> red = std::make_shared<clsGestorRed>();
    // Filled by the hook that preparar installs, one entry per start request, in call order.
    std::vector<Arranque> arranques;
    // Value the recording hook returns; setting it to false makes the screen see an updater that
    // could not be started.
    bool arranqueAdmitido = true;

    Entorno() {
        prompts.allowUnexpected(true);
        QDir().mkpath(trabajo);
        // The shared database is copied into the working folder, so the connection tests never
        // touch the build's own file.
        EXPECT_TRUE(QFile::copy(buildProgramPath(QStringLiteral("QARNON06.MDB")), enTrabajo("QARNON06.MDB")));
        // QFile::copy keeps the source's permissions, which may be read-only; the copy must be
        // writable for the shared connection to open it.
        QFile(enTrabajo("QARNON06.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g.objGestorPantallas = pantallasDeReferencia();
        auto mensajes = std::make_shared<GestorMensajesBD>();
        // The message component reads its texts from the reference database; the test fails here
        // if that file cannot be opened.
        EXPECT_TRUE(mensajes->booInicializar(buildProgramPath(QStringLiteral("QARNOR06.MDB")), "IVA", "IVA"));
        g.objGestorMensajes = mensajes;
        // This copy is registered and connected before any screen exists, so the screen starts as
        // the one connected copy unless a test connects another.
        conectar(*red);
        g.objGestorRed = red;
    }
    // Joins a file name onto the working folder, e.g. "QARNON06.MDB" gives trabajo +
    // "/QARNON06.MDB".
    QString enTrabajo(const char* nombre) const { return trabajo + QLatin1Char('/') + QLatin1String(nombre); }
    // Every copy connected through this method shares one _Usuarios folder and one database path.
    // That sharing is how the second test makes a copy that counts as another running copy.
    void conectar(clsGestorRed& copia) const {
        QString usuarios = trabajo + QStringLiteral("/_Usuarios");
        EXPECT_TRUE(copia.booInicializar(usuarios));
        copia.strBD_RED = enTrabajo("QARNON06.MDB");
        EXPECT_TRUE(copia.booConectarAccesoCompartido());
    }
    // Must run before any click: it sets the language, replaces the real program start with the
    // recorder, and shows the screen so the later visibility checks mean something.
    void preparar(F_ACTUALIZADOR& frm, const QString& idioma) {
        frm.strIdioma = idioma;
        // The hook captures this, so the Entorno must outlive the form; each test declares the
        // Entorno before the form, so the form is destroyed first.
        frm.lanzar = [this](const QString& p, const QStringList& a, bool esperar) {
            arranques.push_back({p, a, esperar});
            return arranqueAdmitido;
        };
        frm.show();
    }
    // Names of the files in the program's temporary folder; a test compares them before and after
    // a click to see whether a parameter file was left behind.
    QStringList temporales() const {
        return QDir(ProgramPaths::tempFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
};

} // namespace

// For each language: the update button writes the parameter file, starts the updater once without
// waiting, hides the screen and asks for the program to unload, with no message shown.
TEST(Actualizador, WritesTheParameterFileInOrderAndStartsTheUpdaterWithOneArgument) {
    struct Caso {
        const char* idioma;
        const char* descripcion;
    };
    const Caso casos[] = {
        {"C", "I.V.A. 2005-2007 - Declaraciones de los modelos 300/310/320/330/331/390/391"},
        {"E", "B.E.Z. 2005-2007 - 300/310/320/330/331/390/391 ereduetako aitorpenak"},
    };
    // Each language gets a fresh environment and form, so the exclusive access taken by the first
    // pass cannot affect the second.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        Entorno e;
        F_ACTUALIZADOR frm;
        e.preparar(frm, QLatin1String(caso.idioma));
        QTest::mouseClick(frm.Cmd[0], Qt::LeftButton);
        EXPECT_TRUE(e.prompts.calls().empty());
        EXPECT_TRUE(frm.booDescargarse);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_TRUE(e.red->exclusive()); // kept: the program ends next
        ASSERT_EQ(e.arranques.size(), 1u);
        const Arranque& a = e.arranques[0];
        EXPECT_EQ(a.programa, ProgramPaths::programFolder() + QStringLiteral("/DEDIVE.EXE"));
        ASSERT_EQ(a.argumentos.size(), 1);
        EXPECT_FALSE(a.esperar);
        const QString d = QString::fromUtf8(caso.descripcion);
        const QString web =
            QStringLiteral("https://www.orvandia.example/home2/Temas/DetalleTema.asp?Tem_Codigo=1975");
        // Expected lines in file order. All three description keys carry the text of the chosen
        // language: in case "E" AppDesCas holds the Basque text as well.
        const QStringList esperadas = {
            QStringLiteral("[Parametros]"),
            QStringLiteral("AppCodigo=QJ06"),
            QStringLiteral("AppDescripcion=") + d,
            QStringLiteral("AppDesCas=") + d,
            QStringLiteral("AppDesEus=") + d,
            QStringLiteral("Idioma=") + QLatin1String(caso.idioma),
            QStringLiteral("WebActualizacion=") + web,
            QStringLiteral("AppIni=QARNO06.INI"),
        };
        QFile f(a.argumentos[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are read as Latin-1 and compared through UTF-8, so an accented letter such as
        // "ó" passes only if the file stores it as one byte. The file must also end with a CRLF.
        EXPECT_EQ(QString::fromLatin1(f.readAll()).toUtf8(),
                  esperadas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n")
            << "as Windows-1252";
        // Reading the key back through IniFile checks that the accented description round-trips
        // through the INI reader as well as the raw bytes.
        EXPECT_EQ(IniFile::read(a.argumentos[0], QStringLiteral("Parametros"), QStringLiteral("AppDesEus")),
                  d);
        // The address label shows the same update address that the parameter file names.
        EXPECT_EQ(frm.Lbl[4]->text(), web);
    }
}

// Another copy is connected, so the click is refused with one information box. The screen stays
// open, nothing is started, and no parameter file is written.
TEST(Actualizador, AnotherCopyRunningRefusesAndTheScreenStays) {
    Entorno e;
    clsGestorRed otra;
    e.conectar(otra);
    F_ACTUALIZADOR frm;
    e.preparar(frm, QStringLiteral("C"));
    // Snapshot taken before the click; an equal list afterwards shows that no temporary parameter
    // file was created.
    const QStringList antes = e.temporales();
    QTest::mouseClick(frm.Cmd[0], Qt::LeftButton);
    ASSERT_EQ(e.prompts.messageCount(), 1);
    EXPECT_EQ(e.prompts.last().text, kPAN6);
    EXPECT_EQ(e.prompts.last().title, kTitulo);
    EXPECT_EQ(e.prompts.last().style, Msg::Information);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.booDescargarse);
    EXPECT_TRUE(e.arranques.empty());
    EXPECT_EQ(e.temporales(), antes);
}

// The program start is made to fail. The user gets one box naming DEDIVE.EXE, exclusive access is
// released while the connection stays, and the parameter file is removed.
TEST(Actualizador, AnUpdaterThatDoesNotStartKeepsTheProgramAndGivesTheOthersBackTheirAccess) {
    Entorno e;
    e.arranqueAdmitido = false;
    F_ACTUALIZADOR frm;
    e.preparar(frm, QStringLiteral("C"));
    const QStringList antes = e.temporales();
    QTest::mouseClick(frm.Cmd[0], Qt::LeftButton);
    ASSERT_EQ(e.prompts.messageCount(), 1);
    EXPECT_EQ(e.prompts.last().title, QStringLiteral("Actualizar"));
    EXPECT_TRUE(e.prompts.last().text.contains(QStringLiteral("DEDIVE.EXE")));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.booDescargarse);
    EXPECT_FALSE(e.red->exclusive());
    EXPECT_TRUE(e.red->booConectado());
    EXPECT_EQ(e.temporales(), antes); // the parameter file is gone again
    // Another copy can now connect.
    clsGestorRed otra;
    e.conectar(otra);
}

// With the Basque texts, clicking the other label must prompt nothing; only the address label
// opens its address. Any other address kind is refused with a message.
TEST(Actualizador, LeavingAndTheAddressLabel) {
    Entorno e;
    F_ACTUALIZADOR frm;
    e.preparar(frm, QStringLiteral("E"));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Programaren eguneratzea"));
    EXPECT_EQ(frm.Cmd[0]->text(), QStringLiteral("Eguneratu"));
    // Only the address opens anything.
    e.prompts.allowUnexpected(false);
    QTest::mouseClick(frm.Lbl[2], Qt::LeftButton);
    // Scripted before the click, so the address the screen opens is checked against it.
    e.prompts.expectAddress(QStringLiteral("https://www.orvandia.example/home2/Temas/DetalleTema.asp"));
    QTest::mouseClick(frm.Lbl[4], Qt::LeftButton);
    EXPECT_EQ(e.prompts.calls().size(), 1u);
    e.prompts.allowUnexpected(true);
    // An address of another kind is refused.
    for (const char* otra : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)"}) {
        EXPECT_FALSE(F_ACTUALIZADOR::booAbrirConProgramaAsociado(QLatin1String(otra))) << otra;
        EXPECT_EQ(e.prompts.last().kind, QStringLiteral("message"));
        EXPECT_EQ(e.prompts.last().title, QStringLiteral("Abrir con programa asociado"));
    }
    // The leave button hides the screen without asking for the program to unload and without
    // starting anything.
    QTest::mouseClick(frm.Cmd[1], Qt::LeftButton);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_FALSE(frm.booDescargarse);
    EXPECT_TRUE(e.arranques.empty());
}

TEST(Actualizador, TheUpdaterStandInSaysNoSourceIsConfiguredInTheLanguage) {
    QTemporaryDir dir;
    for (const auto& [idioma, texto] :
         {std::pair{"C", "No hay ningún origen de actualizaciones configurado."},
          std::pair{"E", "Ez dago eguneratze-iturririk konfiguratuta."}}) {
        // The file name holds a blank, so the path has to reach the process as a single argument.
        const QString param = dir.filePath(QStringLiteral("ORV param %1.tmp").arg(QLatin1String(idioma)));
        ASSERT_TRUE(IniFile::write(param, QStringLiteral("Parametros"), QStringLiteral("Idioma"),
                                   QLatin1String(idioma)));
        QProcess p;
        p.setProcessEnvironment([] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            return env;
        }());
        p.start(QStringLiteral(ORV_DEDIVE), {param});
        // Twenty seconds per run; a run that does not finish fails the test rather than hanging
        // it.
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QString::fromUtf8(texto)))
            << idioma;
    }
    QProcess sinArgumento;
    sinArgumento.start(QStringLiteral(ORV_DEDIVE), {});
    ASSERT_TRUE(sinArgumento.waitForFinished(20000));
    EXPECT_EQ(sinArgumento.exitCode(), 1);
}

// With no keys in the INI, the update address and the previous installation folder take their
// defaults. ServidorWeb then replaces only the host of the address, and RutaEjercicioAnterior
// replaces the whole folder.
TEST(Actualizador, TheUpdateHostAndThePreviousInstallationFolderAreSettingsWithTheirDefaults) {
    // Kept for the whole test, so the defaults are read before either key is written into the
    // program's INI.
    TempProgramFolder carpeta;
    EXPECT_EQ(F_ACTUALIZADOR::strDireccionActualizacion(),
              QStringLiteral("https://www.orvandia.example/home2/Temas/DetalleTema.asp?Tem_Codigo=1975"));
    EXPECT_EQ(strRutaInstalacionAnterior(), QStringLiteral("C:\\ORV\\ZID_AVU\\2006"));
    IniFile::write(ProgramPaths::iniPath(), QStringLiteral("Actualizacion"), QStringLiteral("ServidorWeb"),
                   QStringLiteral("ogasuna.example.org"));
    IniFile::write(ProgramPaths::iniPath(), QStringLiteral("Instalacion"),
                   QStringLiteral("RutaEjercicioAnterior"), QStringLiteral("/srv/orv/2006"));
    EXPECT_EQ(F_ACTUALIZADOR::strDireccionActualizacion(),
              QStringLiteral("https://ogasuna.example.org/home2/Temas/DetalleTema.asp?Tem_Codigo=1975"));
    EXPECT_EQ(strRutaInstalacionAnterior(), QStringLiteral("/srv/orv/2006"));
}
