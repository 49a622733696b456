// Paths, files and folders; text splitting and fitting.
#include "core/ProgramPaths.h"
#include "library/BFG_COL.h"
#include "library/BFG_FIC.h"
#include "library/BFG_STR.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace BFG_FIC;
using namespace BFG_STR;

namespace {
// Reads a whole file as raw bytes, so the tests can compare exact contents after a copy.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Flattens a Collection into the text of its entries, in entry order, so a whole collection can be
// checked against one QStringList.
QStringList itemsOf(const Collection& c) {
    QStringList out;
    for (const auto& e : c.entries())
        out << e->value.toText();
    return out;
}
} // namespace

// The joins show the rules: both parts are trimmed, the seam gets exactly one separator,
// backslashes become "/", an empty folder gives the name alone, and an empty name leaves a
// trailing "/". Only one leading separator of the name is absorbed: "/a" with "//x" gives "/a//x".
TEST(FilesAndPaths, JoinsAndSplitsPaths) {
    FakePrompts fake;
    struct Join {
        const char *folder, *name, *expected;
    } joins[] = {
        {"/a", "x.mdb", "/a/x.mdb"},   {"/a/", "/x.mdb", "/a/x.mdb"},
        {"", "x.mdb", "x.mdb"},        {"/a", "", "/a/"},
        {"/a", "//x", "/a//x"},        {" /a ", " x.mdb ", "/a/x.mdb"},
        {"/a", "/ x.mdb", "/a/x.mdb"}, {"/prog", "FACTURAS\\ZUNO06.EXE", "/prog/FACTURAS/ZUNO06.EXE"},
        {"/prog\\", "x", "/prog/x"},
    };
    for (const auto& c : joins)
        EXPECT_EQ(strComponerRuta(c.folder, c.name), c.expected) << c.folder << c.name;

    // Splitting keeps the final separator on the folder part and keeps backslashes as they are,
    // unlike joining: "C:\A\B.EXE" gives "C:\A\" and "B.EXE".
    struct Split {
        const char *path, *folder, *file;
    } splits[] = {
        {"/a/b.exe", "/a/", "b.exe"},
        {"b.exe", "", "b.exe"},
        {"/a/", "/a/", ""},
        {" /a/b.exe ", "/a/", "b.exe"},
        {"C:\\A\\B.EXE", "C:\\A\\", "B.EXE"},
        {"_HTML\\NORMATIVA_C.HTML", "_HTML\\", "NORMATIVA_C.HTML"},
        {"", "", ""},
    };
    for (const auto& c : splits) {
        EXPECT_EQ(strExtraerRuta(c.path), c.folder) << c.path;
        EXPECT_EQ(strExtraerFichero(c.path), c.file) << c.path;
    }
    // No join or split raises a message box, not even the empty ones.
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(FilesAndPaths, TestsFilesAndFolders) {
    TempProgramFolder folder;
    folder.writeFile("data file.txt", "x");
    const QString file = folder.file("data file.txt");
    // The name is trimmed before the check, and a folder does not count as a file.
    EXPECT_TRUE(booExisteFichero("  " + file + "  "));
    EXPECT_FALSE(booExisteFichero(folder.path()));
    EXPECT_FALSE(booExisteFichero(folder.file("missing.txt")));
    EXPECT_FALSE(booExisteFichero(""));
    EXPECT_TRUE(booEsDirectorio(folder.path()));
    EXPECT_FALSE(booEsDirectorio(file));
    EXPECT_FALSE(booEsDirectorio(folder.file("missing")));

    // An existing path and a missing one both come back unchanged.
    EXPECT_EQ(strRutaCorta(file), file);
    EXPECT_EQ(strRutaCorta(folder.file("missing.txt")), folder.file("missing.txt"));
    EXPECT_EQ(strRutaCorta(" /a b/ "), " /a b/ "); // never trimmed or changed

    // The configured folders as given: no final separator, case kept.
    ProgramPaths::setWindowsFolder(folder.file("Windows/"));
    ProgramPaths::setSystemFolder(folder.file("Windows/System32"));
    // The trailing "/" given to the Windows folder is dropped when it is read back.
    EXPECT_EQ(strDirectorioWindows(), folder.file("Windows"));
    EXPECT_EQ(strDirectorioSystem(), folder.file("Windows/System32"));
}

TEST(FilesAndPaths, DeletesAndCopiesFiles) {
    TempProgramFolder folder;
    folder.writeFile("src.txt", "new");
    folder.writeFile("old.txt", "old");
    const QString src = folder.file("src.txt"), target = folder.file("old.txt");
    // The target is made read-only so that the copy below must replace a file it could not simply
    // overwrite.
    QFile::setPermissions(target, QFile::ReadOwner);

    FakePrompts fake;
    EXPECT_TRUE(booCopiarFichero(src, target)); // replaces an existing, read-only target
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_TRUE(booCopiarFichero(src, folder.file("copy.txt")));
    EXPECT_EQ(readBytes(folder.file("copy.txt")), "new");
    // Only src, old and copy remain in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3); // no temporary left behind

    const QString missingTarget = folder.file("no folder/x.txt");
    // A failed copy shows an Information box titled with the routine's name, listing origin,
    // destination and the system's error on lines joined by "\r\n".
    fake.expectMessage("Origen: ");
    EXPECT_FALSE(booCopiarFichero(src, missingTarget));
    EXPECT_EQ(fake.last().title, "Funciones generales de ficheros:booCopiarFichero");
    EXPECT_EQ(fake.last().style, Msg::Information);
    EXPECT_EQ(fake.last().text, "Origen: " + src + "\r\nDestino: " + missingTarget +
                                    "\r\nError: No se ha encontrado la ruta de acceso");

    fake.expectMessage("Error: No se ha encontrado el archivo");
    EXPECT_FALSE(booCopiarFichero(folder.file("none.txt"), target));
    EXPECT_EQ(readBytes(target), "new"); // a failed copy leaves the target whole

    // Permissions are made read-only again before each call, since removing the attributes makes
    // the file writable.
    QFile::setPermissions(target, QFile::ReadOwner);
    EXPECT_TRUE(booQuitarAtributos(target));
    EXPECT_TRUE(QFileInfo(target).isWritable());
    QFile::setPermissions(target, QFile::ReadOwner);
    EXPECT_TRUE(booBorrarFichero(target));
    EXPECT_FALSE(QFile::exists(target));
    // Once the file is gone, deleting it or clearing its attributes answers false, and a folder is
    // never deleted as a file.
    EXPECT_FALSE(booBorrarFichero(target));
    EXPECT_FALSE(booQuitarAtributos(target));
    EXPECT_FALSE(booBorrarFichero(folder.path()));
}

TEST(FilesAndPaths, MakesFoldersOneByOneAndWholePaths) {
    TempProgramFolder folder;
    const QString a = folder.file("a");
    // Makes a single level only: it fails when the folder exists or its parent is missing.
    EXPECT_TRUE(booCrearDirectorio(a));
    EXPECT_FALSE(booCrearDirectorio(a));                  // already there
    EXPECT_FALSE(booCrearDirectorio(folder.file("x/y"))); // parent missing
    CrearDirectorio(a);
    CrearCarpeta(folder.file("b"));
    EXPECT_TRUE(booEsDirectorio(folder.file("b")));

    // An empty path counts as made.
    EXPECT_TRUE(booCrearRuta(""));
    EXPECT_TRUE(booCrearRuta(a + "/b/c d/e"));
    EXPECT_TRUE(booEsDirectorio(a + "/b/c d/e"));
    EXPECT_TRUE(booCrearRuta(a + "/b/c d/e/")); // everything exists already
    EXPECT_TRUE(booCrearRuta(a + "\\f\\g"));    // a stored fragment splits on "\" too
    EXPECT_TRUE(booEsDirectorio(a + "/f/g"));

    // A regular file in the way: the levels made before it stay.
    folder.writeFile("a/file", "x");
    // The levels are made in order: "h" and "i" are created, ".." steps back to "a", then "file"
    // is a regular file, so the call fails while "h/i" stay.
    EXPECT_FALSE(booCrearRuta(a + "/h/i/../../file/j"));
    EXPECT_TRUE(booEsDirectorio(a + "/h/i"));
    EXPECT_FALSE(QFileInfo::exists(a + "/file/j"));
    EXPECT_FALSE(booCrearRuta(a + "/file/j"));
}

TEST(Collections, EmptiesACollection) {
    Collection c;
    c.add(QString("a"), "k");
    c.add(QString("b"));
    // Emptying removes the keys as well as the entries, so key "k" can be added again.
    BFG_COL::VaciarColeccion(c);
    EXPECT_EQ(c.count(), 0);
    c.add(QString("a"), "k"); // keys are free again
    EXPECT_EQ(c.count(), 1);
}

// The separator is a set of characters, and the split is at the first occurrence of any of them.
// Matching is case-sensitive ("A,b" with "a" does not split), an empty separator still splits
// "a|b" at the bar, and only empty text answers false.
TEST(StringSplitting, SplitsInTwo) {
    FakePrompts fake;
    struct Case {
        const char *text, *separator;
        bool trim;
        const char *left, *right;
        bool result;
    } cases[] = {
        {"a,b", ",", false, "a", "b", true},      {",b", ",", false, "", "b", true},
        {"a,", ",", false, "a", "", true},        {"abc", ",", false, "abc", "", true},
        {"", ",", false, "", "", false},          {"a;b:c", ";:", false, "a", "b:c", true},
        {"a:b;c", ";:", false, "a:b", "c", true}, {"a|b", "", false, "a", "b", true},
        {" a , b", ",", true, "a", "b", true},    {" a , b", ",", false, " a ", " b", true},
        {"A,b", "a", false, "A,b", "", true},
    };
    for (const auto& c : cases) {
        // Both outputs start as "x" to show each is always overwritten, even with "".
        QString left = "x", right = "x";
        EXPECT_EQ(DividirCadena(c.text, c.separator, left, right, c.trim), c.result) << c.text;
        EXPECT_EQ(left, c.left) << c.text;
        EXPECT_EQ(right, c.right) << c.text;
    }
}

TEST(StringSplitting, SplitsIntoPieces) {
    FakePrompts fake;
    struct Case {
        const char* text;
        std::int16_t minimum;
        bool trim;
        QStringList expected;
    } cases[] = {
        {"a,,b", 0, false, {"a", "", "b"}},
        {"a,b,", 0, false, {"a", "b"}},
        {"", 3, false, {"", "", ""}},
        {"a", 3, false, {"a", "", ""}},
        {" a , b ,c", 0, true, {"a", "b", "c"}},
        {" a , b ,c", 0, false, {" a ", " b ", "c"}},
        {",", 0, false, {""}},
    };
    // The collection starts with "old" to show each call replaces its contents rather than
    // appending.
    Collection pieces;
    pieces.add(QString("old"));
    // A trailing separator adds no final empty piece, and the minimum pads with empty pieces: ""
    // with minimum 3 gives three empty pieces.
    for (const auto& c : cases) {
        DescomponerCadena(c.text, ",", pieces, c.minimum, c.trim, false);
        EXPECT_EQ(itemsOf(pieces), c.expected) << c.text;
    }

    // With the last argument true each piece is also keyed by its text, and the lowercase key
    // "ejercicio" finds "EJERCICIO".
    DescomponerCadena("NIF,EJERCICIO", ",", pieces, 0, true, true);
    EXPECT_EQ(pieces.text("ejercicio"), "EJERCICIO");

    fake.expectMessage("clave");
    // The repeated key "a" shows an Information box mentioning "clave"; only the first "a" is
    // kept, giving a, b, c.
    DescomponerCadena("a,b,a,c", ",", pieces, 0, false, true);
    EXPECT_EQ(fake.last().title, "Funciones generales de cadenas de caracteres:DescomponerCadena");
    EXPECT_EQ(fake.last().style, Msg::Information);
    EXPECT_EQ(itemsOf(pieces), (QStringList{"a", "b", "c"}));
}

// Type 33 is numeric: sign and blanks are dropped and it is zero-padded. Alignment 10 pads on the
// left, 11 on the right, 12 centres with the odd blank on the right (" AB  ", "0700"), and 13
// leaves the text as it is. Too-long numbers keep their rightmost digits ("12345" to "345") and
// too-long texts their leftmost characters.
TEST(StringSplitting, FitsTextsAndNumbersIntoAWidth) {
    FakePrompts fake;
    struct Case {
        const char* text;
        std::int16_t type, alignment;
        std::int32_t width;
        const char* expected;
    } cases[] = {
        {"7", 33, 10, 3, "007"},   {"-45", 33, 10, 3, "045"}, {"12345", 33, 10, 3, "345"},
        {"7", 33, 11, 3, "700"},   {"AB", 0, 12, 5, " AB  "}, {"ABCDEF", 0, 10, 3, "ABC"},
        {" 7 ", 33, 10, 3, "007"}, {"+ 7", 33, 10, 3, "007"}, {"AB", 0, 10, 4, "  AB"},
        {"AB", 0, 11, 4, "AB  "},  {"AB", 0, 13, 4, "AB"},    {"7", 33, 12, 4, "0700"},
        {"AB C", 0, 10, 3, " AB"}, {"", 33, 10, 3, "000"},    {"123", 33, 10, 3, "123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strJustificar(c.text, c.type, c.alignment, c.width), c.expected) << c.text;

    // Gives the 1-based position of the last character that is in the set, or 0 when there is none
    // or the set is empty: in "a/b/c" with "/x" the last "/" is at 4, and "aAa" with "A" gives 2.
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("C:\\A\\B", "\\"), 5);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("ABC", "\\"), 0);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("ABC", ""), 0);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("aAa", "A"), 2);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("a/b/c", "/x"), 4);
}
