/*
 * Tests the choice of print parameters and the writing of the parameter file. A scripted dialog
 * stands in for the real one: it keeps what it was shown, writes scripted answers into its
 * parameters and accepts or cancels. booElegirParametrosImpresion then turns those answers into a
 * ParametrosImpresion, using a twelve-month collection for the month name. It returns false, with
 * p untouched, when the dialog is refused or an answer is invalid. booActualizarFicheroParametros
 * is checked byte for byte, including TIPO_ORIGEN read from Instal.ini and a key that cannot be
 * written.
 */
#include "filing/ParametrosImpresion.h"

#include "core/Prompts.h"
#include "library/IniFile.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {
// A parameter dialog answered from a script; it keeps what it was given.
struct DialogoGuionizado : DialogoParametros {
    // Answers keyed by parameter name (FEC, INT, ADM, PREV, FIN…), written into the dialog only
    // after what it was shown has been recorded.
    std::map<QString, QString> respuestas;
    bool aceptar = true;
    bool cambiarDestino = false;
    int mostrado = 0;
    // Holds FIN as proposed by the caller, before the scripted answers overwrite it, so a test can
    // tell "propuesto.txt" going in from "cambiado.txt" coming back.
    QString finPropuesto;
    bool impresionRecibida = false;
    void MostrarDialogoParametros() override {
        ++mostrado;
        // Must run before the loop below, since the loop may set FIN to the scripted value.
        finPropuesto = STRVALORPARAMETRO("FIN");
        impresionRecibida = booImpresion;
        for (const auto& [k, v] : respuestas)
            STRVALORPARAMETRO(k, v);
        booAceptarPulsado = aceptar;
        // Flipping the destination after acceptance makes a dialog that says yes but changes print
        // to Internet or back; the refusal cases expect false for it.
        if (cambiarDestino) booImpresion = !booImpresion;
    }
};

// Twelve entries keyed K_01 to K_12, each with a two-digit CODIGO (i = 11 gives "12") and Spanish
// and Basque names, used to turn the month of FEC into text.
std::shared_ptr<Collection> meses() {
    auto m = std::make_shared<Collection>();
    const char* cas[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                         "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    const char* eus[] = {"urtarrila", "otsaila", "martxoa", "apirila", "maiatza", "ekaina",
                         "uztaila",   "abuztua", "iraila",  "urria",   "azaroa",  "abendua"};
    for (int i = 0; i < 12; ++i) {
        auto item = std::make_shared<Collection>();
        item->add(Value(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))), "CODIGO");
        item->add(Value(cas[i]), "DES_CAS");
        item->add(Value(eus[i]), "DES_EUS");
        m->add(Value(item), QStringLiteral("K_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    return m;
}

// PREV "X" asks for preview, and any other value does not; FIN differs from the name the tests
// propose, so the value that wins is visible.
std::map<QString, QString> impreso() {
    return {{"LOC", "Lugar"}, {"FEC", "15/12/2007"}, {"IMP", "PDF"}, {"INT", "1"},           {"ADM", "2"},
            {"DEU", "S"},     {"APL", "N"},          {"PREV", "X"},  {"FIN", "cambiado.txt"}};
}
} // namespace

TEST(ParametrosImpresion, APrintedFilingReadsTheSignatureCopiesAndAnswers) {
    FakePrompts prompts;
    // The date 15/12/2007 resolves to month "12", which gives "diciembre" for C and "abendua" for
    // E.
    for (const char* idioma : {"C", "E"}) {
        DialogoGuionizado d;
        d.respuestas = impreso();
        QString internet = "propuesto.txt";
        ParametrosImpresion p;
        ASSERT_TRUE(booElegirParametrosImpresion(d, idioma, "P", internet, true, true, *meses(), p));
        EXPECT_TRUE(d.impresionRecibida);
        EXPECT_TRUE(d.booHabilPrevisualizacion);
        EXPECT_TRUE(d.boohabildeudaaplaza);
        EXPECT_EQ(d.strIdioma, idioma);
        EXPECT_EQ(d.finPropuesto, "propuesto.txt");
        // A print run clears the Internet file name passed by reference, whatever FIN was
        // answered.
        EXPECT_EQ(internet, "") << "printing names no Internet file";
        EXPECT_EQ(p.strLugar, "Lugar");
        EXPECT_EQ(p.intDia, 15);
        EXPECT_EQ(p.intAno, 2007);
        EXPECT_EQ(p.strMes, QString(idioma) == "E" ? "abendua" : "diciembre");
        EXPECT_EQ(p.strImpresora, "PDF");
        EXPECT_EQ(p.intCopiasInteresado, 1);
        EXPECT_EQ(p.intCopiasAdministracion, 2);
        EXPECT_EQ(p.strDeuda, "S");
        EXPECT_EQ(p.strAplazamiento, "N");
        EXPECT_TRUE(p.booPrevisualizar);
    }
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ParametrosImpresion, AnInternetFilingReadsTheFileNameAndNoCopies) {
    FakePrompts prompts;
    DialogoGuionizado d;
    d.respuestas = impreso();
    d.respuestas["PREV"] = "S"; // anything but "X" is no preview
    QString internet = "propuesto.txt";
    ParametrosImpresion p;
    // An Internet run ("I") with both enabling flags false: only the file name and printer are
    // taken from the answers.
    ASSERT_TRUE(booElegirParametrosImpresion(d, "C", "I", internet, false, false, *meses(), p));
    EXPECT_FALSE(d.impresionRecibida);
    EXPECT_EQ(internet, "cambiado.txt");
    EXPECT_EQ(p.strImpresora, "PDF");
    // Copies stay zero and debt, deferral and place stay empty even though the answers supply
    // them.
    EXPECT_EQ(p.intCopiasInteresado, 0);
    EXPECT_EQ(p.intCopiasAdministracion, 0);
    EXPECT_EQ(p.strDeuda, "");
    EXPECT_EQ(p.strAplazamiento, "");
    EXPECT_EQ(p.strLugar, "");
    EXPECT_FALSE(p.booPrevisualizar);
}

TEST(ParametrosImpresion, RefusalsHandNothingBack) {
    struct Caso {
        const char* nombre;
        bool aceptar;
        bool cambiarDestino;
        const char* clave;
        const char* valor;
        const char* caja; // text of the box shown, "" for none
    };
    // caja repeats the bad value, so the expected box must contain it; the first two cases expect
    // no box at all.
    const Caso casos[] = {
        {"cancelled", false, false, "", "", ""},
        {"destination switched in the dialog", true, true, "", "", ""},
        {"date that is no date", true, false, "FEC", "31/02/2007", "31/02/2007"},
        {"date in another form", true, false, "FEC", "2007-12-15", "2007-12-15"},
        {"copies not a number", true, false, "INT", "uno", "uno"},
        {"copies out of range", true, false, "ADM", "100", "100"},
        {"negative copies", true, false, "ADM", "-1", "-1"},
    };
    for (const Caso& c : casos) {
        FakePrompts prompts;
        if (*c.caja) prompts.expectMessage(c.caja);
        DialogoGuionizado d;
        d.respuestas = impreso();
        if (*c.clave) d.respuestas[c.clave] = c.valor;
        d.aceptar = c.aceptar;
        d.cambiarDestino = c.cambiarDestino;
        QString internet = "propuesto.txt";
        ParametrosImpresion p;
        // A sentinel value that proves a refusal hands nothing back into p.
        p.strImpresora = "sin tocar";
        EXPECT_FALSE(booElegirParametrosImpresion(d, "C", "P", internet, true, true, *meses(), p))
            << c.nombre;
        EXPECT_EQ(p.strImpresora, "sin tocar") << c.nombre;
        if (*c.caja) {
            EXPECT_EQ(prompts.last().title, QString::fromUtf8("Elegir Parámetros Impresión")) << c.nombre;
            EXPECT_EQ(prompts.last().style, Msg::Information) << c.nombre;
        }
    }
}

TEST(ParametrosImpresion, TheParameterFileHoldsItsTenKeysInOrder) {
    TempProgramFolder carpeta;
    FakePrompts prompts;
    const QString ini = carpeta.file("ORV par.txt");
    ASSERT_TRUE(booActualizarFicheroParametros(ini, "/tmp/con blancos/ORVdat", "/tmp/ORVerr", "", "1", "2",
                                               "PDF", false, "C", carpeta.path()));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Parametros]\r\n"
                                      "FICHERODATOS=/tmp/con blancos/ORVdat\r\n"
                                      "FICHEROERRORES=/tmp/ORVerr\r\n"
                                      "FICHEROINTERNET=\r\n"
                                      "COPIASINTERESADO=1\r\n"
                                      "COPIASADMINISTRACION=2\r\n"
                                      "IMPRESORA=PDF\r\n"
                                      "ORV=S\r\n"
                                      "IDIOMA=C\r\n"
                                      "TIPO_ORIGEN=I\r\n"
                                      "PREVISUALIZAR=\r\n"));

    // TIPO_ORIGEN comes from Instal.ini when it has the key; preview is "X".
    carpeta.writeFile("Instal.ini", "[Opciones]\r\nTIPO_ORIGEN=T\r\n");
    const QString otro = carpeta.file("otro.txt");
    // Preview true here, so PREVISUALIZAR is expected as "X"; language E and the Internet name
    // pass through as given.
    ASSERT_TRUE(
        booActualizarFicheroParametros(otro, "d", "e", "i.txt", "0", "0", "", true, "E", carpeta.path()));
    EXPECT_EQ(IniFile::read(otro, "Parametros", "TIPO_ORIGEN"), "T");
    EXPECT_EQ(IniFile::read(otro, "Parametros", "PREVISUALIZAR"), "X");
    EXPECT_EQ(IniFile::read(otro, "Parametros", "IDIOMA"), "E");
    EXPECT_EQ(IniFile::read(otro, "Parametros", "FICHEROINTERNET"), "i.txt");
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ParametrosImpresion, AKeyThatCannotBeWrittenFailsTheFileAndTheOthersAreWritten) {
    TempProgramFolder carpeta;
    FakePrompts prompts;
    prompts.expectMessage("IMPRESORA");
    const QString ini = carpeta.file("par.txt");
    // A printer value holding CR LF cannot be stored as one ini value. The call fails with a box
    // naming IMPRESORA, yet the other nine keys are still written.
    EXPECT_FALSE(booActualizarFicheroParametros(ini, "d", "e", "", "1", "1", "linea\r\notra", false, "C",
                                                carpeta.path()));
    EXPECT_EQ(prompts.last().title, "Actualizar Fichero Parametros");
    EXPECT_EQ(IniFile::keys(ini, "Parametros").size(), 9);
    EXPECT_EQ(IniFile::read(ini, "Parametros", "ORV"), "S");
}
