// The INI routines of the program over the INI engine.
#include "library/BFG_FINI.h"
#include "library/B_Utilidades_Comun.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace BFG_FINI;
using namespace B_Utilidades_Comun;

namespace {
// Reads the whole file as raw bytes, so the tests compare exact contents, line endings and
// single-byte characters included; a file that cannot be opened gives an empty array.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

TEST(IniRoutines, ReadValuesTrimmedOrAsGiven) {
    TempProgramFolder folder;
    FakePrompts fake;
    const QString long300 = QString(300, 'x');
    const QString long1100 = QString(1100, 'y');
    // The file mixes blanks around a value, an empty value, quoted values and two long values, so
    // the cases below show where the two readers differ.
    folder.writeFile("a.ini",
                     "[Opciones]\r\nIdioma = E \r\nVacia=\r\nBlancos=\"   \"\r\nComillas=\"  x \"\r\n"
                     "Larga=" +
                         long300.toLatin1() + "\r\nMuyLarga=" + long1100.toLatin1() + "\r\n");
    const QString ini = folder.file("a.ini");
    // Each case gives the expected result of strLeerINI in leer and of strLeerValorINI in valor;
    // section and key names match regardless of case, as "OPCIONES" and "idioma" show.
    struct Case {
        const char *section, *key, *def, *leer, *valor;
    } cases[] = {
        {"OPCIONES", "idioma", "C", "E", "E"},
        {"Opciones", "Vacia", "S", "", ""}, // a present empty key ignores the default
        {"Opciones", "Blancos", "S", "", "   "},
        {"Opciones", "Comillas", "", "x", "  x "}, // strLeerINI trims, strLeerValorINI does not
        {"Opciones", "Falta", "S", "S", "S"},
        {"Falta", "Idioma", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strLeerINI(ini, c.section, c.key, c.def), c.leer) << c.key;
        EXPECT_EQ(strLeerValorINI(folder.path(), "a.ini", c.section, c.key, c.def), c.valor) << c.key;
    }
    // Length limits: strLeerINI keeps the first 255 of the 300 characters, while strLeerValorINI
    // returns all 300 and cuts only the 1100-character value, to its first 1023.
    EXPECT_EQ(strLeerINI(ini, "Opciones", "Larga", ""), long300.left(255));
    EXPECT_EQ(strLeerValorINI(folder.path(), "a.ini", "Opciones", "Larga", ""), long300);
    EXPECT_EQ(strLeerValorINI(folder.path(), "a.ini", "Opciones", "MuyLarga", ""), long1100.left(1023));
    // A file that does not exist yields the default, empty or not, and shows no message.
    EXPECT_EQ(strLeerINI(folder.file("missing.ini"), "A", "B", "S"), "S");
    EXPECT_EQ(strLeerINI(folder.file("missing.ini"), "A", "B", ""), "");
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(IniRoutines, WritingChangesOneKeyAndKeepsEveryOtherByte) {
    TempProgramFolder folder;
    FakePrompts fake;
    // The original holds a comment with an accented character, a key with blanks around it and an
    // empty line, all of which must survive the writes byte for byte.
    const QByteArray original =
        "; Configuración\r\n[Opciones]\r\nIdioma=C\r\n  Otra = 1 \r\n\r\n[Instalacion]\r\n"
        "Mostrar=S\r\n";
    folder.writeFile("a.ini", original);
    const QString ini = folder.file("a.ini");
    // The key is found whatever its case, and the rewritten line takes the caller's spelling, so
    // "Idioma=C" becomes "IDIOMA=E" while every other byte stays.
    EscribirINI(ini, "opciones", "IDIOMA", "E");
    EXPECT_EQ(readBytes(ini), QByteArray(original).replace("Idioma=C", "IDIOMA=E"));
    // A new key goes after the last line of its section and a new section is appended at the end
    // of the file, each line ending in CR LF.
    EscribirValorINI(folder.path(), "a.ini", "Instalacion", "Carpeta Usuarios", "/datos/año €");
    EscribirValorINIFichero(ini, "Configuracion Red", "Tipo", "RED");
    // The non-ASCII characters of the value are stored one byte each, and strLeerINI below turns
    // them back into the same text.
    EXPECT_EQ(readBytes(ini),
              QByteArray(original).replace("Idioma=C", "IDIOMA=E") +
                  "Carpeta Usuarios=/datos/a\xF1o \x80\r\n[Configuracion Red]\r\nTipo=RED\r\n");
    EXPECT_EQ(strLeerINI(ini, "instalacion", "carpeta usuarios", ""), QStringLiteral("/datos/año €"));

    // A new file, written for another program.
    EscribirValorINIFichero(folder.file("ZUNO06.INI"), "Datos", "NIF", "B1");
    // A file that does not exist yet is created holding just the section header and the key.
    EXPECT_EQ(readBytes(folder.file("ZUNO06.INI")), "[Datos]\r\nNIF=B1\r\n");

    // A missing folder writes nothing, and says nothing, as the profile writer did.
    EscribirINI(folder.file("no/such.ini"), "A", "B", "C");
    EscribirValorINIFichero(folder.file("no/such.ini"), "A", "B", "C");
    // Neither write creates the missing folder, and neither shows a message.
    EXPECT_FALSE(QDir(folder.file("no")).exists());
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(IniRoutines, ALineBreakCannotAddKeysOrSections) {
    TempProgramFolder folder;
    folder.writeFile("a.ini", "[Instalacion]\r\nCarpetaRed=/a\r\n");
    const QString ini = folder.file("a.ini");
    // The bytes before any write, to show below that every refused write leaves the file
    // untouched.
    const QByteArray before = readBytes(ini);
    FakePrompts fake;
    // Messages are expected in call order: one about line breaks for each of the three writes
    // whose value or section name holds CR or LF, then "no se puede escribir" for the last write,
    // whose value is a CJK character.
    fake.expectMessage("saltos de línea").expectMessage("saltos de línea").expectMessage("saltos de línea");
    fake.expectMessage("no se puede escribir");
    EscribirINI(ini, "Instalacion", "CarpetaRed", "/b\r\nTipoInstalacion=RED");
    // EscribirINI reports with the title "Orvandia" and an OK button, while
    // EscribirValorINIFichero uses the title "Leer INI" and the Information style.
    EXPECT_EQ(fake.last().title, "Orvandia");
    EXPECT_EQ(fake.last().style, Msg::OkOnly);
    EscribirValorINIFichero(ini, "Instalacion", "CarpetaRed", "/b\n[Evil]");
    EXPECT_EQ(fake.last().title, "Leer INI");
    EXPECT_EQ(fake.last().style, Msg::Information);
    // A line break in the section name is refused just as one in the value is, and
    // EscribirValorINI also reports under "Leer INI".
    EscribirValorINI(folder.path(), "a.ini", "Instalacion\r\n", "K", "v");
    EXPECT_EQ(fake.last().title, "Leer INI");
    EscribirValorINIFichero(ini, "Instalacion", "K", QStringLiteral("\u4E2D"));
    // None of the four writes changed a byte, and the key that the first value tried to add cannot
    // be read, so the default comes back.
    EXPECT_EQ(readBytes(ini), before);
    EXPECT_EQ(strLeerINI(ini, "Instalacion", "TipoInstalacion", "LOCAL"), "LOCAL");
}

TEST(IniRoutines, BuildsIniPaths) {
    TempProgramFolder folder;
    const QString windows = folder.file("windows");
    // strCarpetaWindows answers with the windows subfolder of the temporary program folder.
    EXPECT_EQ(strCarpetaWindows(), windows);
    // The ($WINDIR) placeholder matches whatever its case and with blanks around it, and both the
    // folder and the file name are trimmed.
    EXPECT_EQ(vntRutaINI("($WINDIR)", "ORV.INI"), windows + "/ORV.INI");
    EXPECT_EQ(vntRutaINI(" ($windir) ", " ORV.INI "), windows + "/ORV.INI");
    // An empty folder means the current directory; a trailing separator is not doubled and
    // backslashes become forward slashes.
    EXPECT_EQ(vntRutaINI("", "X.INI"), QDir::currentPath() + "/X.INI");
    EXPECT_EQ(vntRutaINI("/a/", " X.INI "), "/a/X.INI");
    EXPECT_EQ(vntRutaINI("/a", "X.INI"), "/a/X.INI");
    EXPECT_EQ(vntRutaINI("C:\\A\\", "X.INI"), "C:/A/X.INI");
    // strIzquierdaBuffer keeps at most the given count of characters: zero or a negative count
    // gives an empty text, a count past the end gives the whole text.
    EXPECT_EQ(strIzquierdaBuffer("abc", 2), "ab");
    EXPECT_EQ(strIzquierdaBuffer("abc", 0), "");
    EXPECT_EQ(strIzquierdaBuffer("abc", -1), "");
    EXPECT_EQ(strIzquierdaBuffer("abc", 9), "abc");

    // Read and write through the Windows-folder placeholder.
    EscribirValorINI("($WINDIR)", "ORV.INI", "KELDARA", "QJ05", "x");
    // The placeholder works for reading too, and the file really lands in the windows subfolder.
    EXPECT_EQ(strLeerValorINI("($Windir)", "ORV.INI", "keldara", "qj05", ""), "x");
    EXPECT_TRUE(QFile::exists(windows + "/ORV.INI"));
}

TEST(IniRoutines, FindsTheFolderOfAnotherProgramOfTheFamily) {
    TempProgramFolder folder;
    FakePrompts fake;
    // Without ORV.INI in the windows subfolder there is nothing to look up, so the result is empty
    // and no message is shown.
    EXPECT_EQ(strCarpetaRedPrograma("QJ05", "QJ05.INI"), ""); // no ORV.INI

    QDir(folder.path()).mkpath("PROG/LOCAL");
    QDir(folder.path()).mkpath("PROG/RED");
    QDir(folder.path()).mkpath("PROG/SINCARPETA");
    folder.writeFile("PROG/LOCAL/QJ05.INI", "[Instalacion]\r\nTipoInstalacion=local\r\nCarpetaRed=/no\r\n");
    folder.writeFile("PROG/RED/QJ05.INI",
                     "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed= /net/ZID 2006 \r\n");
    folder.writeFile("PROG/SINCARPETA/QJ05.INI", "[Instalacion]\r\nTipoInstalacion=RED\r\n");
    const QString prog = folder.file("PROG");
    // ORV.INI lists under [KELDARA] a path for each program code; strCarpetaRedPrograma takes the
    // folder of that path and reads the given INI there.
    folder.writeFile("windows/ORV.INI",
                     ("[KELDARA]\r\nLOCAL=" + prog + "/LOCAL/PROG.EXE\r\nRED=" + prog +
                      "/RED/PROG.EXE\r\nSINCARPETA=" + prog + "/SINCARPETA/x\r\nPADRE=" + prog +
                      "/LOCAL\r\nWIN=C:\\PROG\\OLD\\PROG.EXE\r\nBLANCO=  \r\nSINRUTA=PROG.EXE\r\n")
                         .toUtf8());
    // A local installation gives the program folder with a slash; a network one gives its
    // CarpetaRed trimmed, with TipoInstalacion compared without case or blanks; a network one
    // without CarpetaRed gives empty; a folder holding no QJ05.INI ("PADRE", "WIN") gives that
    // folder as written, backslashes kept; a blank path, a bare file name or a missing code give
    // empty.
    struct Case {
        const char* code;
        QString expected;
    } cases[] = {
        {"LOCAL", prog + "/LOCAL/"}, {"red", "/net/ZID 2006"}, {"SINCARPETA", ""}, {"PADRE", prog + "/"},
        {"WIN", "C:\\PROG\\OLD\\"},  {"BLANCO", ""},           {"SINRUTA", ""},    {"FALTA", ""},
    };
    // The code is looked up without regard to case, as "red" finds the RED entry.
    for (const auto& c : cases)
        EXPECT_EQ(strCarpetaRedPrograma(c.code, "QJ05.INI"), c.expected) << c.code;
    EXPECT_EQ(fake.messageCount(), 0);
}

// Two running copies writing different keys of one file lose nothing.
TEST(IniRoutines, ConcurrentCopiesKeepEachOthersKeys) {
    TempProgramFolder folder;
    const QString ini = folder.file("QARNO06.INI");
    // The helper's path comes from the build through ORV_TEST_LIBRARY_HELPER; in "ini" mode each
    // process writes keys 0 to 199 of its own section with EscribirValorINIFichero.
    const QString helper = QStringLiteral(ORV_TEST_LIBRARY_HELPER);
    QProcess a, b;
    a.start(helper, {"ini", ini, "A", "200"});
    b.start(helper, {"ini", ini, "B", "200"});
    // Each copy is given up to 100 seconds to finish.
    ASSERT_TRUE(a.waitForFinished(100000));
    ASSERT_TRUE(b.waitForFinished(100000));
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitCode(), 0);
    // Every key of both sections must hold its own number; "lost" would show a write undone by the
    // other copy.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(strLeerINI(ini, "A", QString::number(i), "lost"), QString::number(i));
        EXPECT_EQ(strLeerINI(ini, "B", QString::number(i), "lost"), QString::number(i));
    }
    // 402 line breaks: two section headers plus 200 keys in each section, so no key was written
    // twice.
    EXPECT_EQ(readBytes(ini).count("\r\n"), 2 + 400); // two sections, each key once
}
