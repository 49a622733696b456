/*
 * Tests three helper components through their factories: the tax identifier validator, the string
 * and path utilities, and the temporary file maker. Each test builds its objects afresh. The
 * temporary file tests work inside a throwaway program folder whose "tmp" subfolder is the default
 * target. The last test switches the standard texts' language and resets it to "C" afterwards.
 */
#include "components/impl/FicherosTemporalesImpl.h"
#include "components/impl/UtilidadesGlobalesImpl.h"
#include "components/impl/ValidadorNifImpl.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(ValidadorNif, CheckCharactersOfDniNieAndCif) {
    struct Case {
        const char* nif;
        bool valido;
        char tipo; // 'A' individual, 'B' foreigner, 'C' entity with attributed income, '-' none
    } cases[] = {
        {"12345678Z", true, 'A'},   {" 12.345.678-z ", true, 'A'}, {"1234567L", true, 'A'},
        {"00000000T", true, 'A'},   {"12345678A", false, '-'},     {"X1234567L", true, 'B'},
        {"x-1234567-l", true, 'B'}, {"Y1234567X", true, 'B'},      {"Z1234567R", true, 'B'},
        {"X1234567A", false, '-'},  {"K1234567L", true, 'A'},      {"B12345674", true, '-'},
        {"b 1234567 4", true, '-'}, {"B1234567D", false, '-'},     {"B12345675", false, '-'},
        {"P1234567D", true, '-'},   {"P12345674", false, '-'},     {"E12345674", true, 'C'},
        {"J1234567D", true, 'C'},   {"J12345674", true, 'C'},      {"", false, '-'},
        {"ABCDEFGHI", false, '-'},  {"1234", false, '-'},
    };
    for (const auto& c : cases) {
        // A fresh validator per case, so nothing from the previous identifier carries over.
        auto v = nuevoValidadorNif();
        v->FijarNif(c.nif);
        EXPECT_EQ(v->booValido(), c.valido) << c.nif;
        EXPECT_EQ(v->booTipoNifA(), c.tipo == 'A') << c.nif;
        EXPECT_EQ(v->booTipoNifB(), c.tipo == 'B') << c.nif;
        EXPECT_EQ(v->booTipoNifC(), c.tipo == 'C') << c.nif;
    }
    // Normalization drops spaces, dots and hyphens and upper-cases the letters. With
    // booOpcion(true), digits are zero-padded: "1234567L" becomes "01234567L". With the option
    // still set, "x 123 l" becomes "X0000123L".
    auto v = nuevoValidadorNif();
    v->FijarNif(" 1234567-l ");
    EXPECT_EQ(v->strNifNormalizado(), "1234567L");
    v->booOpcion(true);
    EXPECT_EQ(v->strNifNormalizado(), "01234567L");
    v->FijarNif("x 123 l");
    EXPECT_EQ(v->strNifNormalizado(), "X0000123L");
}

TEST(UtilidadesGlobales, PaddingEmptinessAndFinalSeparator) {
    auto u = nuevoUtilidadesGlobales();
    // Pads on the left up to the length, an empty input giving "00000"; a longer input such as
    // "123456" is returned whole, not cut.
    EXPECT_EQ(u->strRellenar("1234", 5, "0"), "01234");
    EXPECT_EQ(u->strRellenar("", 5, "0"), "00000");
    EXPECT_EQ(u->strRellenar("123456", 5, "0"), "123456");
    // Whitespace alone counts as empty.
    EXPECT_TRUE(u->booCadenaVacia("   "));
    EXPECT_FALSE(u->booCadenaVacia(" a "));
    // Repeated trailing separators collapse to one native separator, and a trailing backslash
    // counts as a separator too.
    EXPECT_EQ(u->strConBarraFinal("/tmp/a"), QDir::toNativeSeparators("/tmp/a/"));
    EXPECT_EQ(u->strConBarraFinal("/tmp/a//"), QDir::toNativeSeparators("/tmp/a/"));
    EXPECT_EQ(u->strConBarraFinal("C:\\datos\\"), QString("C:\\datos") + QDir::separator());
}

TEST(FicherosTemporales, NewFilesArePrivateAndNeverReused) {
    TempProgramFolder carpeta;
    auto t = nuevoFicherosTemporales();
    QSet<QString> nombres;
    for (int i = 0; i < 3; ++i) {
        // An empty folder argument puts the file under the program folder's "tmp", as the check on
        // the parent path shows.
        const QString ruta = t->strNuevoFicheroTemporal("", "ORV", 0);
        ASSERT_TRUE(QFileInfo::exists(ruta)) << ruta.toStdString();
        EXPECT_TRUE(QFileInfo(ruta).isAbsolute());
        EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith("ORV"));
        struct stat st {};
        ASSERT_EQ(::stat(ruta.toLocal8Bit().constData(), &st), 0);
        // Masking with 0777 keeps only the permission bits: the file is owner read-write only and
        // its folder owner-only.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat(QFileInfo(ruta).absolutePath().toLocal8Bit().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(QFileInfo(ruta).absolutePath().startsWith(carpeta.file("tmp")));
        nombres.insert(ruta);
    }
    // Three different paths prove that no name is handed out twice.
    EXPECT_EQ(nombres.size(), 3);
    // A prefix holding a path step is refused, as is a folder that does not exist.
    EXPECT_THROW(t->strNuevoFicheroTemporal("", "../ORV", 0), RuntimeError);
    EXPECT_THROW(t->strNuevoFicheroTemporal(carpeta.file("no_existe"), "ORV", 0), RuntimeError);
}

// A file that cannot be made is told in the program's language, the system's reason too.
TEST(FicherosTemporales, AFailureSpeaksTheProgramsLanguage) {
    TempProgramFolder carpeta;
    const QString falta = carpeta.file("no_existe");
    for (const auto& [idioma, texto] :
         {std::pair{"C",
                    QStringLiteral("No se pudo crear un fichero temporal en '%1': No existe el archivo o la "
                                   "carpeta.")},
          {"E",
           QStringLiteral("Ezin izan da aldi baterako fitxategi bat sortu '%1' karpetan: Ez dago fitxategia "
                          "edo karpeta.")}}) {
        // Labels any failure below with the language being tried.
        SCOPED_TRACE(idioma);
        setStandardTextsLanguage(QLatin1String(idioma));
        QString descripcion;
        try {
            nuevoFicherosTemporales()->strNuevoFicheroTemporal(falta, "ORV", 0);
        } catch (const RuntimeError& e) {
            descripcion = e.description();
        }
        // The language is put back before the check, so a mismatch cannot leave Basque texts for
        // later tests. If nothing was thrown, descripcion stays empty and the comparison fails.
        setStandardTextsLanguage(QStringLiteral("C"));
        EXPECT_EQ(descripcion.toStdString(), texto.arg(falta).toStdString());
    }
}
