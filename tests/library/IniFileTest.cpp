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

namespace {
// A file last modified a while ago, as a settings file is at a start.
void settle(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

void writeRaw(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile f(path);
    ASSERT_TRUE(f.open(mode));
    f.write(bytes);
}
} // namespace

// Every key of a start is read from one reading of the file: it is read
// again only when it changed on disk, and our own writes keep what they wrote.
TEST(IniFile, AFileIsReadOnceForManyKeys) {
    TempProgramFolder folder;
    const QString ini = folder.file("a.ini");
    QByteArray text;
    for (int s = 0; s < 3; ++s) {
        text += "[S" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 100; ++k)
            text += "K" + QByteArray::number(k) + " = \"" + QByteArray::number(s * 1000 + k) + "\"\r\n";
    }
    writeRaw(ini, text);
    settle(ini);
    int reads = 0;
    IniFile::setReadHook([&](const QString& path) {
        if (path == ini) ++reads;
    });
    struct Unhook {
        ~Unhook() { IniFile::setReadHook({}); }
    } unhook;
    auto readAll = [&] {
        for (int s = 0; s < 3; ++s) {
            for (int k = 0; k < 100; ++k) {
                if (s == 1 && k == 5) continue; // the key written below
                EXPECT_EQ(IniFile::read(ini, QStringLiteral("s%1").arg(s), QStringLiteral("k%1").arg(k)),
                          QString::number(s * 1000 + k));
            }
        }
        EXPECT_TRUE(IniFile::contains(ini, "S2", "K99"));
        EXPECT_EQ(IniFile::keys(ini, "S0").size(), 100);
    };
    readAll();
    EXPECT_EQ(IniFile::sections(ini), (QStringList{"S0", "S1", "S2"}));
    EXPECT_EQ(reads, 1);

    EXPECT_TRUE(IniFile::write(ini, "S1", "K5", "nuevo"));
    EXPECT_TRUE(IniFile::write(ini, "Otra", "K", "1"));
    readAll();
    EXPECT_EQ(IniFile::read(ini, "s1", "k5"), "nuevo");
    EXPECT_EQ(IniFile::read(ini, "otra", "k"), "1");
    EXPECT_EQ(reads, 1);

    // Another program changes the file: read again, once.
    writeRaw(ini, "[T]\r\nA=1\r\n", QIODevice::Append);
    settle(ini);
    readAll();
    EXPECT_EQ(IniFile::read(ini, "T", "A"), "1");
    EXPECT_EQ(reads, 2);

    // Rewritten in place at once, at the same size: still seen.
    writeRaw(ini, "[T]\r\nA=1\r\n");
    EXPECT_EQ(IniFile::read(ini, "T", "A"), "1");
    writeRaw(ini, "[T]\r\nA=2\r\n");
    EXPECT_EQ(IniFile::read(ini, "T", "A"), "2");
    QFile::remove(ini);
    EXPECT_EQ(IniFile::read(ini, "T", "A", "gone"), "gone");
}

// A file far beyond any the program writes is refused: it reads as a missing
// file, the user is told once, and it is never written. What the run writes
// to it stays for the run's own reads only, and the write answers false.
TEST(IniFile, AFileFarBeyondAnyTheProgramWritesIsRefusedAndKeptAsItIs) {
    TempProgramFolder folder;
    const QString ini = folder.file("a.ini");
    const QByteArray big =
        "[Opciones]\r\nIdioma=E\r\nLargo=" + QByteArray(IniFile::kMaxFileBytes, 'v') + "\r\n";
    writeRaw(ini, big);
    FakePrompts fake;
    fake.expectMessage(QStringLiteral("El archivo de configuración '%1' ocupa 4.194.334 bytes").arg(ini));
    EXPECT_FALSE(IniFile::isRefused(folder.file("missing.ini")));
    EXPECT_EQ(IniFile::read(ini, "Opciones", "Idioma", "C"), "C");
    ASSERT_EQ(fake.messageCount(), 1);
    EXPECT_EQ(fake.last().title, "Orvandia");
    EXPECT_EQ(fake.last().style, Msg::Exclamation);
    EXPECT_TRUE(fake.last().text.contains(
        QStringLiteral("'%1' konfigurazio-fitxategiak 4.194.334 byte ditu").arg(ini)));
    EXPECT_TRUE(IniFile::isRefused(ini));
    EXPECT_FALSE(IniFile::contains(ini, "Opciones", "Idioma"));
    EXPECT_EQ(IniFile::sections(ini), QStringList());

    EXPECT_FALSE(IniFile::write(ini, "Opciones", "Idioma", "E"));
    EXPECT_EQ(IniFile::read(ini, "Opciones", "Idioma", "C"), "E");
    BFG_FINI::EscribirINI(ini, "Instalacion", "PrimeraVez", "N");
    EXPECT_EQ(BFG_FINI::strLeerINI(ini, "Instalacion", "PrimeraVez", "S"), "N");
    EXPECT_FALSE(IniFile::removeSection(ini, "Opciones"));
    EXPECT_EQ(fake.messageCount(), 1);
    EXPECT_TRUE(readBytes(ini) == big);
    EXPECT_FALSE(QFile::exists(ini + ".lck"));

    // Nor does the program ever make such a file.
    const QString small = folder.file("b.ini");
    writeRaw(small, "[A]\r\nB=1\r\n");
    EXPECT_FALSE(IniFile::isRefused(small));
    EXPECT_FALSE(IniFile::write(small, "A", "C", QString(IniFile::kMaxFileBytes, QLatin1Char('w'))));
    EXPECT_EQ(readBytes(small), QByteArray("[A]\r\nB=1\r\n"));
    EXPECT_EQ(fake.messageCount(), 1);
}

// The refusal tells the size as the limit counts it, in bytes beside the
// limit: a file one byte over the limit reads as one byte over it, never as
// a rounded-up figure that looks like a whole megabyte more.
TEST(IniFile, TheRefusalTellsTheSizeInBytesBesideTheLimit) {
    struct Caso {
        qint64 bytes;
        const char* leidos;
    };
    for (const Caso& c : {Caso{IniFile::kMaxFileBytes + 1, "4.194.305"}, Caso{5 * 1024 * 1024, "5.242.880"},
                          Caso{123456789, "123.456.789"}}) {
        SCOPED_TRACE(c.leidos);
        TempProgramFolder folder;
        const QString ini = folder.file("QARNO06.INI");
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(c.bytes));
        }
        FakePrompts fake;
        fake.expectMessage(QStringLiteral("El archivo de configuración"));
        EXPECT_EQ(IniFile::read(ini, "Opciones", "Idioma", "C"), "C");
        ASSERT_EQ(fake.messageCount(), 1);
        const QString leidos = QString::fromLatin1(c.leidos);
        EXPECT_EQ(
            fake.last().text,
            QStringLiteral(
                "El archivo de configuración '%1' ocupa %2 bytes, por encima del límite de 4.194.304 "
                "bytes (4 MB), mucho más de lo que este programa escribe nunca en él, y no se ha "
                "leído. El programa sigue con la configuración predeterminada y deja el archivo tal "
                "como está: los cambios de configuración de esta sesión no se guardarán en él.\r\n\r\n"
                "'%1' konfigurazio-fitxategiak %2 byte ditu, 4.194.304 byteko mugaren (4 MB) gainetik, "
                "programa honek inoiz idazten duena baino askoz gehiago, eta ez da irakurri. Programak "
                "konfigurazio lehenetsiarekin jarraitzen du eta fitxategia dagoen bezala uzten du: saio "
                "honetako konfigurazio-aldaketak ez dira bertan gordeko.")
                .arg(ini, leidos));
    }
    // A file at the limit is one of ours: read, and nothing said.
    TempProgramFolder folder;
    const QString ini = folder.file("QARNO06.INI");
    QByteArray justo("[Opciones]\r\nIdioma=E\r\n");
    justo += QByteArray(IniFile::kMaxFileBytes - justo.size(), ';');
    writeRaw(ini, justo);
    FakePrompts fake;
    EXPECT_EQ(IniFile::read(ini, "Opciones", "Idioma", "C"), "E");
    EXPECT_FALSE(IniFile::isRefused(ini));
    EXPECT_EQ(fake.messageCount(), 0);
}
