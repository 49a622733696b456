/*
 * Checks how ClsConfInstalacion completes a first-run installation in a temporary program folder.
 * ScriptedUi stands in for the two forms and answers from a fixed script. Install supplies the
 * folder with the two template databases and builds a configuration object that points at its INI
 * file. Each test calls booCompletarInstalacion and then inspects the INI keys, the files left in
 * the chosen folder and the messages recorded by FakePrompts. In the dialogue the tests expect,
 * the network question leads to the folder question, which repeats while answers are refused; a
 * cancel goes back to the network question.
 */
#include "QtPrinters.h"
#include "core/ProgramPaths.h"
#include "core/StandardTexts.h"
#include "installation/ClsConfInstalacion.h"
#include "library/IniFile.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Answers the two questions from a script and records which were asked.
class ScriptedUi : public InstallUi {
public:
    // The answers are consumed front to back, one for each question asked, whichever of the two
    // questions it is.
    ScriptedUi(std::initializer_list<QString> answers) : m_answers(answers) {}
    // Fails the test if answers are left that no question took, so a dialogue that stops early is
    // caught as well as one that runs too long.
    ~ScriptedUi() override { EXPECT_TRUE(m_answers.empty()) << "unused answers"; }
    // Records the question under its form's name so tests can compare the exact order of
    // questions. Only "red" and "local" are valid answers, and only "red" means a network
    // installation.
    bool askNetwork() override {
        asked << "F_RED";
        const QString a = next();
        EXPECT_TRUE(a == "red" || a == "local") << a.toStdString();
        return a == "red";
    }
    // The answer "cancel" means the folder form was closed without a folder. Any other answer is
    // returned unchanged as the folder path.
    std::optional<QString> askNetworkFolder() override {
        asked << "F_RUTA_BD";
        const QString a = next();
        if (a == "cancel") return std::nullopt;
        return a;
    }
    // Names of the questions in the order they were asked; tests compare the whole list.
    QStringList asked;

private:
    // When the script runs out, this records a non-fatal failure instead of throwing. It returns
    // an answer that askNetwork accepts, so the run can still finish.
    QString next() {
        if (m_answers.empty()) {
            ADD_FAILURE() << "a question the script did not expect";
            return "local"; // ends the dialogue
        }
        QString a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    std::deque<QString> m_answers;
};

// A program folder with the two empty shared databases.
struct Install {
    // Declared before ini because members are initialized in declaration order; ini's initializer
    // asks this folder for the INI path.
    TempProgramFolder program;
    QString ini = program.iniPath();
    Install() {
        // Copies both template databases from the build into the program folder; conf() then
        // registers them as the network files.
        program.copyFromBuild("QARNOW06.MDB");
        program.copyFromBuild("QARNON06.MDB");
    }
    // Builds a new configuration object on each call and hands ownership to the caller. The test
    // keeps ownership of ui, which must outlive the returned object.
    std::unique_ptr<ClsConfInstalacion> conf(InstallUi* ui) const {
        auto c = std::make_unique<ClsConfInstalacion>();
        c->AgregarArchivosRed(program.file("QARNOW06.MDB"));
        c->AgregarArchivosRed(program.file("QARNON06.MDB"));
        // A blank entry is listed next to the two real files, so every test also runs with it in
        // the list.
        c->AgregarArchivosRed("   ");
        c->strFicheroIni = ini;
        c->setUi(ui);
        return c;
    }
    // Reads a key of the [Instalacion] section. The "<absent>" default distinguishes a missing key
    // from one written with an empty value.
    QString key(const char* k) const { return IniFile::read(ini, "Instalacion", k, "<absent>"); }
};

// Returns the whole file, or "<missing>" when the file cannot be opened, so a missing file never
// compares equal to an empty one.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Lists only QARNO*.MDB files, hidden ones included, sorted by name so comparisons with fixed
// lists are stable.
QStringList networkFiles(const QString& folder) {
    return QDir(folder).entryList({"QARNO*.MDB"}, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// The cases give these rules. PrimeraVez means a first run when it is absent or "s" with spaces
// around it, and not when it is empty or "N". TipoInstalacion is trimmed and upper-cased. With
// LOCAL, the working folder is the program folder whatever CarpetaRed says. For other types,
// CarpetaRed is trimmed but keeps its case, and the program folder is used when CarpetaRed is
// absent.
TEST(ConfInstalacion, KeysOfTheIniFile) {
    struct Case {
        const char* ini;
        bool primeraVez;
        QString tipo;
        QString carpeta; // "<prog>" for the program folder
    } cases[] = {
        {"", true, "LOCAL", "<prog>"},
        {"[Instalacion]\r\nPrimeraVez= s \r\n", true, "LOCAL", "<prog>"},
        {"[Instalacion]\r\nPrimeraVez=\r\n", false, "LOCAL", "<prog>"},
        {"[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion= local \r\nCarpetaRed=/x\r\n", false, "LOCAL",
         "<prog>"},
        {"[Instalacion]\r\nTipoInstalacion=xyz\r\nCarpetaRed= /Mnt/Datos IVA \r\n", true, "XYZ",
         "/Mnt/Datos IVA"},
        {"[Instalacion]\r\nTipoInstalacion=RED\r\n", true, "RED", "<prog>"},
    };
    for (const auto& c : cases) {
        Install in;
        in.program.writeFile("QARNO06.INI", c.ini);
        // An empty script, so any question asked in this test fails it through next().
        ScriptedUi ui{};
        auto conf = in.conf(&ui);
        EXPECT_EQ(conf->booPrimeraVez(), c.primeraVez) << c.ini;
        EXPECT_EQ(conf->strTipoInstalacion(), c.tipo) << c.ini;
        EXPECT_EQ(conf->strCarpetaTrabajo(), c.carpeta == "<prog>" ? in.program.path() : c.carpeta) << c.ini;
        EXPECT_TRUE(conf->booPrimerPuesto());
        // When it is not the first run, completing the installation must ask nothing and leave the
        // INI file byte for byte unchanged.
        if (!c.primeraVez) {
            const QByteArray before = bytes(in.ini);
            EXPECT_TRUE(conf->booCompletarInstalacion());
            EXPECT_TRUE(ui.asked.isEmpty());
            EXPECT_EQ(bytes(in.ini), before);
        }
    }
}

// Cancelling the folder form goes back to the network question. Choosing local then writes
// TipoInstalacion=LOCAL and an empty CarpetaRed, and writes no PrimeraVez key.
TEST(ConfInstalacion, NetworkThenCancelThenLocal) {
    Install in;
    ScriptedUi ui{"red", "cancel", "local"};
    // Kept alive for the whole run; tests read its recorded calls after booCompletarInstalacion
    // returns.
    FakePrompts prompts;
    auto conf = in.conf(&ui);
    EXPECT_TRUE(conf->booCompletarInstalacion());
    EXPECT_EQ(ui.asked, (QStringList{"F_RED", "F_RUTA_BD", "F_RED"}));
    EXPECT_EQ(in.key("TipoInstalacion"), "LOCAL");
    EXPECT_EQ(in.key("CarpetaRed"), ""); // written, empty
    EXPECT_EQ(in.key("PrimeraVez"), "<absent>");
    EXPECT_EQ(conf->strCarpetaTrabajo(), in.program.path());
    EXPECT_TRUE(conf->booPrimerPuesto());
}

// A network choice of an existing empty folder gets both templates copied byte for byte. The
// folder becomes CarpetaRed and the working folder, and this workstation counts as the first one.
TEST(ConfInstalacion, AnEmptyFolderReceivesTheSharedDatabases) {
    Install in;
    const QString folder = in.program.file("Red/Datos");
    QDir().mkpath(folder);
    ScriptedUi ui{"red", folder};
    FakePrompts prompts;
    auto conf = in.conf(&ui);
    EXPECT_TRUE(conf->booCompletarInstalacion());
    EXPECT_EQ(bytes(folder + "/QARNOW06.MDB"), bytes(in.program.file("QARNOW06.MDB")));
    EXPECT_EQ(bytes(folder + "/QARNON06.MDB"), bytes(in.program.file("QARNON06.MDB")));
    EXPECT_TRUE(conf->booPrimerPuesto());
    EXPECT_EQ(in.key("TipoInstalacion"), "RED");
    EXPECT_EQ(in.key("CarpetaRed"), folder);
    EXPECT_EQ(conf->strCarpetaTrabajo(), folder);
    // No file with ".tmp" in its name may be left behind, hidden files included.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
}

// When both databases are already in the folder, they are used without being overwritten. The file
// holding the other workstation's table keeps its exact bytes, and booPrimerPuesto turns false.
TEST(ConfInstalacion, AFolderWhereAnotherWorkstationInstalledIsUsedAsItIs) {
    Install in;
    const QString folder = in.program.file("compartida");
    QDir().mkpath(folder);
    QFile::copy(in.program.file("QARNOW06.MDB"), folder + "/QARNOW06.MDB");
    QFile::copy(in.program.file("QARNON06.MDB"), folder + "/QARNON06.MDB");
    Database d; // the other workstation already has data there
    d.open(folder + "/QARNOW06.MDB", Database::OpenMode::ReadWrite);
    d.exec("CREATE TABLE DATOS (X TEXT)");
    d.close();
    const QByteArray before = bytes(folder + "/QARNOW06.MDB");
    ScriptedUi ui{"red", folder};
    FakePrompts prompts;
    auto conf = in.conf(&ui);
    EXPECT_TRUE(conf->booCompletarInstalacion());
    EXPECT_FALSE(conf->booPrimerPuesto());
    EXPECT_EQ(bytes(folder + "/QARNOW06.MDB"), before);
    EXPECT_EQ(in.key("TipoInstalacion"), "RED");
    EXPECT_EQ(in.key("CarpetaRed"), folder);
}

// A folder holding only one database, or one whose copy is empty, is refused with an information
// box titled ORV, and the folder question is asked again. After both refusals the script cancels
// and chooses local.
TEST(ConfInstalacion, AFolderWithSomeOfTheFilesIsRefused) {
    Install in;
    const QString partial = in.program.file("partial"), truncated = in.program.file("truncated");
    QDir().mkpath(partial);
    QDir().mkpath(truncated);
    QFile::copy(in.program.file("QARNON06.MDB"), partial + "/QARNON06.MDB");
    QFile::copy(in.program.file("QARNON06.MDB"), truncated + "/QARNON06.MDB");
    in.program.writeFile("truncated/QARNOW06.MDB", ""); // a copy that died half-way
    ScriptedUi ui{"red", partial, truncated, "cancel", "local"};
    FakePrompts prompts;
    prompts.expectMessage("La ruta indicada: " + partial + " no es válida.");
    prompts.expectMessage("La ruta indicada: " + truncated + " no es válida.");
    auto conf = in.conf(&ui);
    EXPECT_TRUE(conf->booCompletarInstalacion());
    EXPECT_EQ(prompts.calls()[0].title, "ORV");
    EXPECT_EQ(prompts.calls()[0].style, Msg::Information);
    EXPECT_EQ(ui.asked, (QStringList{"F_RED", "F_RUTA_BD", "F_RUTA_BD", "F_RUTA_BD", "F_RED"}));
    EXPECT_EQ(networkFiles(partial), QStringList{"QARNON06.MDB"}); // nothing added
    EXPECT_EQ(bytes(truncated + "/QARNOW06.MDB"), "");
    for (const QString& refused : {partial, truncated}) // not even the gate
        EXPECT_EQ(QDir(refused).entryList({"*.LCK"}, QDir::Files | QDir::Hidden), QStringList())
            << refused.toStdString();
}

// The box of a failed copy is worded in Spanish only, the system's reason
// too, whatever the program's language.
TEST(ConfInstalacion, AFailedCopyLeavesTheFolderAsItWas) {
    // Each pass sets its own language, and the language is set back to C before the string
    // assertions.
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        setStandardTextsLanguage(QLatin1String(idioma));
        Install in;
        // Removing the second template makes its copy fail after the first file has already been
        // copied.
        QFile::remove(in.program.file("QARNON06.MDB")); // the second template is missing
        const QString folder = in.program.file("vacia");
        QDir().mkpath(folder);
        ScriptedUi ui{"red", folder, "local"};
        FakePrompts prompts;
        prompts.expectMessage("\r\nOrigen: ");
        auto conf = in.conf(&ui);
        EXPECT_TRUE(conf->booCompletarInstalacion());
        setStandardTextsLanguage(QStringLiteral("C"));
        // The expected text is the system's reason, then the origin and destination paths, each on
        // its own CRLF-separated line.
        EXPECT_EQ(prompts.calls()[0].text,
                  "No existe el archivo o la carpeta.\r\nOrigen: " + in.program.file("QARNON06.MDB") +
                      "\r\nDestino: " + folder + "/QARNON06.MDB");
        EXPECT_EQ(prompts.calls()[0].title, "Copiar Archivo de Red");
        EXPECT_EQ(ui.asked, (QStringList{"F_RED", "F_RUTA_BD", "F_RED"}));
        EXPECT_TRUE(networkFiles(folder).isEmpty()); // the first copy went again
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList()); // the gate too
        EXPECT_EQ(in.key("TipoInstalacion"), "LOCAL");
    }
}

// An INI path inside a folder that does not exist makes booCompletarInstalacion return false after
// a box titled Completar Instalacion. This is the only case in this file where it returns false.
TEST(ConfInstalacion, AnIniFileThatCannotBeWrittenFailsTheStart) {
    Install in;
    ScriptedUi ui{"local"};
    FakePrompts prompts;
    auto conf = in.conf(&ui);
    // Set after conf() so it replaces the INI path that Install assigned.
    conf->strFicheroIni = in.program.file("missing/QARNO06.INI");
    prompts.expectMessage("No se puede escribir en el archivo '" + conf->strFicheroIni + "'.");
    EXPECT_FALSE(conf->booCompletarInstalacion());
    EXPECT_EQ(prompts.last().title, "Completar Instalacion");
}

// A folder the INI file cannot hold (a character outside its code page), or
// not give back whole (longer than the reading routine's 255 characters), is
// refused where it is chosen, in the program's language; the user then names
// another one. A folder of exactly 255 characters is kept and read back whole.
TEST(ConfInstalacion, AFolderTheIniFileCannotHoldIsRefusedWhereItIsChosen) {
    struct Case {
        const char* name;
        const char* idioma;
        int length;          // of the folder's path; 0: as named
        const char* nombre;  // last folder name, when length is 0
        const char* mensaje; // "" when accepted
    } cases[] = {
        {"255 characters", "C", 255, "", ""},
        {"256 characters", "C", 256, "",
         "no se puede guardar en la configuración del programa: su ruta tiene "
         "más de 255 caracteres. Indique otra carpeta."},
        {"outside the code page", "C", 0, "datos_ж_ω",
         "no se puede guardar en la configuración del programa: su ruta contiene caracteres que no admite "
         "(жω). Indique otra carpeta."},
        {"in Basque", "E", 300, "",
         "karpeta ezin da programaren konfigurazioan gorde: bideak 255 karaktere "
         "baino gehiago ditu. Adierazi beste karpeta bat."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install in;
        // Writes Idioma into the [Opciones] section so the refusal message comes in that language.
        in.program.writeFile("QARNO06.INI", QByteArray("[Opciones]\r\nIdioma=") + c.idioma + "\r\n");
        QString folder = in.program.file(QString::fromUtf8(c.nombre));
        // Builds a path of exactly the requested length from the program folder. For example, with
        // 256 it appends 'a', inserting '/' whenever the size is a multiple of 50, then cuts the
        // path to 256 characters. A trailing '/' becomes 'b' so the last name is never empty.
        if (c.length > 0) {
            folder = in.program.file("r");
            while (folder.size() < c.length)
                folder += folder.size() % 50 == 0 ? QStringLiteral("/") : QStringLiteral("a");
            folder = folder.left(c.length);
            if (folder.endsWith('/')) folder.back() = 'b';
        }
        // Guards the construction above: when a length is given, the path must match it exactly;
        // otherwise the check always passes.
        ASSERT_EQ(folder.size(), c.length > 0 ? c.length : folder.size());
        const QString otra = in.program.file("otra");
        const bool refused = *c.mensaje != 0;
        // Only the folder that will be accepted is created. A refused folder must therefore still
        // not exist afterwards, which shows the refusal came before anything was made.
        QDir().mkpath(refused ? otra : folder); // as the folder dialog makes the folder it accepts
        // A refused folder is followed by a second folder answer, otra; an accepted folder ends
        // the script.
        ScriptedUi ui = refused ? ScriptedUi{"red", folder, otra} : ScriptedUi{"red", folder};
        FakePrompts prompts;
        if (refused) prompts.expectMessage(QString::fromUtf8(c.mensaje));
        auto conf = in.conf(&ui);
        EXPECT_TRUE(conf->booCompletarInstalacion());
        const QString elegida = refused ? otra : folder;
        EXPECT_EQ(in.key("CarpetaRed"), elegida);
        EXPECT_EQ(conf->strCarpetaTrabajo(), elegida); // read back whole by the INI reading routine
        // Both databases must be in the accepted folder, whichever folder that turned out to be.
        EXPECT_EQ(networkFiles(elegida), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
        if (refused) {
            EXPECT_EQ(prompts.calls().size(), 1u); // once, and nothing else
            EXPECT_EQ(prompts.last().title, "Buscar Base de Datos");
            EXPECT_EQ(prompts.last().style, Msg::Information);
            EXPECT_TRUE(prompts.last().text.contains(folder));
            EXPECT_FALSE(QFileInfo::exists(folder)); // nothing made there
            EXPECT_EQ(ui.asked, (QStringList{"F_RED", "F_RUTA_BD", "F_RUTA_BD"}));
        }
    }
}

// A local installation keeps its data in the program folder, whose path
// start-up writes into the INI file at every start: a program folder the
// file cannot hold is refused when the local installation is chosen.
TEST(ConfInstalacion, AProgramFolderTheIniFileCannotHoldRefusesTheLocalChoice) {
    // The program folder's name has a character outside the INI code page. Choosing local must be
    // refused with its message and the network question asked again; a network folder is then
    // accepted.
    Install in;
    const QString programa = in.program.file("programa_ж");
    QDir().mkpath(programa);
    // Changes the program folder for the whole process; the last line restores it so later tests
    // see the temporary folder again.
    ProgramPaths::setProgramFolder(programa);
    const QString red = in.program.file("red");
    QDir().mkpath(red);
    // The first answer, local, is refused, so the script then answers red and gives a folder.
    ScriptedUi ui{"local", "red", red};
    FakePrompts prompts;
    prompts.expectMessage("La carpeta del programa " + programa +
                          " no se puede guardar en la configuración del programa: su ruta contiene "
                          "caracteres que no admite (ж). Elija la instalación en red o instale el programa "
                          "en otra carpeta.");
    auto conf = in.conf(&ui);
    EXPECT_TRUE(conf->booCompletarInstalacion());
    EXPECT_EQ(prompts.last().title, "Completar Instalacion");
    EXPECT_EQ(ui.asked, (QStringList{"F_RED", "F_RED", "F_RUTA_BD"}));
    EXPECT_EQ(in.key("TipoInstalacion"), "RED");
    EXPECT_EQ(in.key("CarpetaRed"), red);
    ProgramPaths::setProgramFolder(in.program.path());
}
