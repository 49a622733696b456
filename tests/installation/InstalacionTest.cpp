/*
 * Tests clsInstalacion and booPrepararInstalacion inside a temporary program folder. They cover
 * how leading folder markers resolve, how the files listed in the INI groups are copied, how the
 * group count is checked, and what the per-start step does. Each test writes its files under
 * TempProgramFolder and installs FakePrompts so that message boxes are recorded. It then checks
 * file contents, returned flags and the prompts shown.
 */
#include "QtPrinters.h"
#include "core/ProgramPaths.h"
#include "installation/clsInstalacion.h"
#include "library/IniFile.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Returns "<missing>" for a file that cannot be opened, so an absent file never matches an
// expected content, not even an empty one.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

TEST(Instalacion, ResolvesLeadingMarkersInsideTheirFolders) {
    TempProgramFolder folder;
    ProgramPaths::setSystemFolder(folder.file("sys"));
    QDir().mkpath(folder.file("sys"));
    const QString app = ProgramPaths::programFolder(), sys = folder.file("sys"),
                  win = ProgramPaths::windowsFolder();
    // Each case holds three strings. The first is the raw name. The second is the full path
    // expected back, or "" when the name is refused. The third is what strResolverFichero leaves
    // in its by-reference argument: the name with a recognised leading marker and the outer blanks
    // removed, or the name unchanged when no marker matched at its start. For example,
    // "($APPPATH)..\\..\\x" is refused but still loses its marker.
    struct Case {
        QString name, resolved, left;
    } cases[] = {
        {"($apppath)x.dll", app + "/x.dll", "x.dll"},
        {"  ($SYSPATH)\\A\\b.Ini  ", sys + "/A/b.Ini", "\\A\\b.Ini"}, // case of the name is kept
        {"($WinPath) y.txt", win + "/y.txt", "y.txt"},
        {"x($APPPATH)y", "", "x($APPPATH)y"},     // a marker in the middle does not count
        {"($APPPATH)..\\..\\x", "", "..\\..\\x"}, // nothing outside the marker's folder
        {"($APPPATH)//etc/passwd", "", "//etc/passwd"},
        {"($APPPATH)", "", ""},
        {"/etc/profile", "", "/etc/profile"}, // a name without marker is refused
        {"relative.txt", "", "relative.txt"},
    };
    FakePrompts prompts;
    clsInstalacion inst;
    for (auto c : cases) {
        // A fresh copy for each case, because strResolverFichero rewrites the string it is given.
        QString name = c.name;
        EXPECT_EQ(inst.strResolverFichero(name), c.resolved) << c.name.toStdString();
        EXPECT_EQ(name, c.left) << c.name.toStdString();
    }
}

TEST(Instalacion, CopiesEachMissingDestinationAndNeverReplacesOne) {
    TempProgramFolder folder;
    folder.writeFile("origen.dat", "new content");
    folder.writeFile("kept.dat", "old content");
    QFile::setPermissions(folder.file("kept.dat"), QFile::ReadOwner); // would fail if rewritten
    const QString ini = ProgramPaths::iniPath();
    // Expected trace: group 1 copies to uno.dat, leaves kept.dat because it exists, and reads
    // destinations only while they are numbered 1, 2, 3 without a gap. Group 2's source is absent,
    // so dos.dat fails. Group 3 writes tres.dat into the windows folder, and fails both for a
    // subfolder that does not exist and for a name without a marker. The count " 3 " is accepted
    // with its blanks.
    folder.writeFile("QARNO06.INI",
                     "[Configuracion]\r\nArchivosInstalacion= 3 \r\n"
                     "[ArchivosInstalacion1]\r\nNombreOrigen=($APPPATH)origen.dat\r\n"
                     "NombreDestino1=($APPPATH)uno.dat\r\nNombreDestino2=($apppath)kept.dat\r\n"
                     "NombreDestino4=($APPPATH)cuatro.dat\r\n" // after a gap: never reached
                     "[ArchivosInstalacion2]\r\nNombreOrigen=($APPPATH)missing.dat\r\n"
                     "NombreDestino1=($APPPATH)dos.dat\r\n"
                     "[ArchivosInstalacion3]\r\nNombreOrigen=($APPPATH)origen.dat\r\n"
                     "NombreDestino1=($WINPATH)tres.dat\r\nNombreDestino2=($APPPATH)nofolder/x.dat\r\n"
                     "NombreDestino3=/tmp/orv-escape.dat\r\n");
    const QDateTime keptTime = QFileInfo(folder.file("kept.dat")).lastModified();
    FakePrompts prompts; // nothing is reported
    clsInstalacion inst;
    // The result stays true although three copies fail. The failures come back only through
    // failedCopies(), and FakePrompts receives no message.
    EXPECT_TRUE(inst.booCompletarInstalacion());
    EXPECT_EQ(read(folder.file("uno.dat")), "new content");
    EXPECT_EQ(read(folder.file("kept.dat")), "old content");
    // An unchanged modification time, besides the unchanged content, shows that kept.dat was not
    // written at all.
    EXPECT_EQ(QFileInfo(folder.file("kept.dat")).lastModified(), keptTime);
    EXPECT_FALSE(QFile::exists(folder.file("cuatro.dat")));
    EXPECT_FALSE(QFile::exists(folder.file("dos.dat")));
    EXPECT_EQ(read(ProgramPaths::windowsFolder() + "/tres.dat"), "new content");
    EXPECT_FALSE(QFile::exists("/tmp/orv-escape.dat"));
    // Failures are listed in processing order, group by group and destination by destination; the
    // refused absolute name appears exactly as written.
    EXPECT_EQ(inst.failedCopies(),
              (QStringList{folder.file("dos.dat"), folder.file("nofolder/x.dat"), "/tmp/orv-escape.dat"}));
    // No name containing ".tmp", hidden files included, may remain in the program folder after the
    // copies.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
}

TEST(Instalacion, TheGroupCountMustBeASixteenBitWholeNumber) {
    struct Case {
        const char* value; // nullptr: no section at all
        bool ok;
    } cases[] = {{nullptr, true}, {"0", true},    {"-3", true},     {" 2 ", true},
                 {"abc", false},  {"1.5", false}, {"40000", false}, {"", false}};
    for (const auto& c : cases) {
        // A new folder for every case, so no INI written by an earlier case is seen.
        TempProgramFolder folder;
        if (c.value) IniFile::write(ProgramPaths::iniPath(), "Configuracion", "ArchivosInstalacion", c.value);
        FakePrompts prompts;
        if (!c.ok) prompts.expectMessage("ArchivosInstalacion");
        clsInstalacion inst;
        EXPECT_EQ(inst.booCompletarInstalacion(), c.ok) << (c.value ? c.value : "<none>");
        if (!c.ok) {
            EXPECT_EQ(prompts.last().title, "Completar Instalación");
        }
    }
}

TEST(Instalacion, PerStartStepDistributesHelpAndCopiesFiles) {
    TempProgramFolder folder;
    QDir().mkpath(folder.file("_HTML"));
    folder.writeFile("_HTML/Ayuda.txt", "|page.htm\r\n");
    folder.writeFile("_HTML/AYUDA001.DAT", "page");
    folder.writeFile("o.dat", "o");
    folder.writeFile("QARNO06.INI", "[Configuracion]\r\nArchivosInstalacion=1\r\n"
                                    "[ArchivosInstalacion1]\r\nNombreOrigen=($APPPATH)o.dat\r\n"
                                    "NombreDestino1=($APPPATH)d.dat\r\n");
    FakePrompts prompts;
    bool primeraVez = true, noImportar = true, primerPuesto = true;
    EXPECT_TRUE(booPrepararInstalacion(primeraVez, noImportar, primerPuesto));
    // noImportar is cleared, while primeraVez and primerPuesto keep their true values.
    EXPECT_FALSE(noImportar);
    EXPECT_TRUE(primeraVez);
    EXPECT_TRUE(primerPuesto);
    EXPECT_EQ(read(folder.file("_HTML/page.htm")), "page");
    EXPECT_EQ(read(folder.file("d.dat")), "o");

    // A non-numeric group count makes the second run fail, and noImportar is still cleared on that
    // failing path.
    IniFile::write(ProgramPaths::iniPath(), "Configuracion", "ArchivosInstalacion", "x");
    prompts.expectMessage("ArchivosInstalacion");
    noImportar = true;
    EXPECT_FALSE(booPrepararInstalacion(primeraVez, noImportar, primerPuesto));
    EXPECT_FALSE(noImportar);
}
