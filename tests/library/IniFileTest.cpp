#include "library/IniFile.h"
#include "library/BFG_FINI.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
QByteArray readBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

TEST(IniFile, ReadsWithProfileSemantics) {
    TempProgramFolder folder;
    folder.writeFile("a.ini", "[Opciones]\r\n  idioma =  E  \r\nVacia=\r\nComillas=\"  x \"\r\nidioma=C\r\n"
                              "[OPCIONES]\r\nOtra=1\r\n[KSV]\r\nArchivoKSV=c:\\a\\QARNO06.KSV\r\n");
    const QString ini = folder.file("a.ini");
    struct Case {
        const char *section, *key, *def, *expected;
    } cases[] = {
        {"opciones", "IDIOMA", "C", "E"},     // names ignore case, value trimmed, first match wins
        {"Opciones", "Vacia", "def", ""},     // a present empty key is "" even with a default
        {"Opciones", "Comillas", "", "  x "}, // one pair of quotes removed
        {"Opciones", "Otra", "d", "d"},       // only the first section of a name counts
        {"Nada", "Idioma", "C", "C"},         // missing section
        {"KSV", "ArchivoKSV", "", "c:\\a\\QARNO06.KSV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::read(ini, c.section, c.key, c.def), c.expected) << c.key;
    EXPECT_EQ(IniFile::read(folder.file("missing.ini"), "A", "B", "x"), "x");
    EXPECT_EQ(IniFile::keys(ini, "opciones"), (QStringList{"idioma", "Vacia", "Comillas"}));
}

TEST(IniFile, WritingChangesOneKeyAndKeepsTheRest) {
    TempProgramFolder folder;
    folder.writeFile("a.ini", "; comment\r\n[Opciones]\r\nIdioma=C\r\n\r\n[Otra]\r\nK=1\r\n");
    const QString ini = folder.file("a.ini");
    EXPECT_TRUE(IniFile::write(ini, "OPCIONES", "idioma", "E"));
    EXPECT_TRUE(IniFile::write(ini, "Opciones", "Nueva", "año"));
    EXPECT_TRUE(IniFile::write(ini, "KSV", "ArchivoKSV", "x"));
    EXPECT_EQ(readBytes(ini),
              QByteArray("; comment\r\n[Opciones]\r\nidioma=E\r\nNueva=a\xF1o\r\n\r\n[Otra]\r\nK=1\r\n"
                         "[KSV]\r\nArchivoKSV=x\r\n"));
    EXPECT_EQ(IniFile::read(ini, "opciones", "nueva"), QStringLiteral("año"));
    EXPECT_TRUE(IniFile::removeKey(ini, "Otra", "k"));
    EXPECT_EQ(IniFile::read(ini, "Otra", "K", "gone"), "gone");
}

// The start-up writes the same values on every start: the file is then left alone.
TEST(IniFile, WritingTheStoredValueAgainLeavesTheFileAlone) {
    TempProgramFolder folder;
    folder.writeFile("a.ini", "[KSV]\r\nArchivo=x\r\n");
    const QString ini = folder.file("a.ini");
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(IniFile::write(ini, "KSV", "Archivo", "x"));
    EXPECT_EQ(QFileInfo(ini).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_TRUE(IniFile::write(ini, "KSV", "Archivo", "y"));
    EXPECT_EQ(readBytes(ini), QByteArray("[KSV]\r\nArchivo=y\r\n"));
}

TEST(IniFile, RefusesLineBreaksUnencodableTextAndMissingFolders) {
    TempProgramFolder folder;
    const QString ini = folder.file("a.ini");
    EXPECT_FALSE(IniFile::write(ini, "S", "K", "a\r\n[Evil]"));
    EXPECT_FALSE(IniFile::write(ini, "S\n", "K", "v"));
    EXPECT_FALSE(IniFile::write(ini, "S", "K", QStringLiteral("\u4E2D")));
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_FALSE(IniFile::write(folder.file("no/such/folder/a.ini"), "S", "K", "v"));
}

// A name that could be read back as another name, or as a section line that
// hides the keys after it, is refused like a bad value: nothing is written.
TEST(IniFile, RefusesNamesThatWouldChangeTheFilesStructure) {
    TempProgramFolder folder;
    folder.writeFile("a.ini",
                     "[Instalacion]\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\n[Opciones]\r\nIdioma=C\r\n");
    const QString ini = folder.file("a.ini");
    const QByteArray before = readBytes(ini);
    struct Case {
        const char *section, *key;
    } cases[] = {
        {"Instalacion", "[Evil]"},           // a key line that opens a section
        {"Instalacion", "TipoInstalacion]"}, //
        {"Instalacion", "Carpeta[Red"},      //
        {"Instalacion", "TipoInstalacion=RED"},
        {"Opciones]\r\n[Instalacion", "TipoInstalacion"},
        {"Opciones]", "Idioma"},
        {"[Opciones", "Idioma"},
        {"Opc=iones", "Idioma"},
        {"", "Idioma"},
        {"Opciones", ""},
        {"Opciones", " Idioma"}, // read back as "Idioma": a write no read finds
        {"Opciones", "Idioma "},
        {"Opciones", "Idioma\t"},
        {" Opciones", "Idioma"},
        {"Opciones ", "Idioma"},
        {"\tOpciones", "Idioma"},
    };
    FakePrompts fake;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_FALSE(IniFile::isValidName(QString::fromLatin1(c.section)) &&
                     IniFile::isValidName(QString::fromLatin1(c.key)));
        EXPECT_FALSE(IniFile::write(ini, c.section, c.key, "v"));
        EXPECT_EQ(readBytes(ini), before);
        // The program's writing routine says why, in its plain box.
        if (*c.section && *c.key) {
            fake.expectMessage("Un archivo INI no admite");
            BFG_FINI::EscribirINI(ini, c.section, c.key, "v");
            EXPECT_EQ(fake.last().title, "Orvandia");
            EXPECT_EQ(readBytes(ini), before);
        }
    }
    EXPECT_EQ(IniFile::read(ini, "Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(IniFile::read(ini, "Opciones", "Idioma"), "C");
    // Blanks, dots and other punctuation stay allowed in names.
    EXPECT_TRUE(IniFile::write(ini, "Configuracion Red", "Carpeta Usuarios", "x"));
    EXPECT_TRUE(IniFile::write(ini, "Opciones", "Orden.Lista_1 (A)", "x"));
    EXPECT_EQ(IniFile::read(ini, "configuracion red", "carpeta usuarios"), "x");
}

// Two processes writing different keys of one file at once lose nothing.
TEST(IniFile, ConcurrentWritersKeepEachOthersKeys) {
    TempProgramFolder folder;
    const QString ini = folder.file("shared.ini");
    const QString writer = QStringLiteral(ORV_TEST_INI_WRITER);
    QProcess a, b;
    a.start(writer, {ini, "A", "60"});
    b.start(writer, {ini, "B", "60"});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(IniFile::read(ini, "A", QString::number(i)), QString::number(i));
        EXPECT_EQ(IniFile::read(ini, "B", QString::number(i)), QString::number(i));
    }
}
