// Our letter components: the letter dialog in both languages, and the
// printed letter, read back from its PDF file.
#include "components/impl/escritos/DialogoEscrito.h"
#include "components/impl/escritos/ImpresosDialogo.h"
#include "installation/DialogDriver.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Empty texts are added too, so each text keeps its place; the third test expects "1:Cuota" and
// "3:Intereses de demora", with no box for the empty second entry.
CollectionPtr conceptos(const QStringList& textos) {
    auto c = std::make_shared<Collection>();
    for (const QString& t : textos)
        c->add(Value(t));
    return c;
}

// A complete declarant whose third concept is empty; the first test expects the address parts
// joined as "CL NAGUSIA 14", "Piso 2, Puerta A" and "20001 VENZARO (VENZARO)".
DatosEscrito declarante() {
    DatosEscrito d;
    d.conceptos = conceptos({"Cuota", "Recargo", "", "Sanción"});
    d.conceptoAdicional = QStringLiteral("Impuesto sobre el Valor Añadido");
    d.indicador = true;
    d.nif = QStringLiteral("12345678Z");
    d.nombre = QStringLiteral("IBARGUREN ZUBIA, MIREN");
    d.domicilio = QStringLiteral("CL NAGUSIA");
    d.numero = QStringLiteral("14");
    d.piso = QStringLiteral("2");
    d.puerta = QStringLiteral("A");
    d.municipio = QStringLiteral("VENZARO");
    d.cpo = QStringLiteral("20001");
    d.provincia = QStringLiteral("VENZARO");
    return d;
}

// Runs the external pdftotext tool, which must be on the path, and has it write UTF-8 text to
// standard output ("-"). A 30 s timeout or a non-zero exit counts as a failure, but the text read
// so far is still returned.
QString textoPdf(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), ruta, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The typesetter may join "fi" into one glyph.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// A box is matched by its exact label; nullptr comes back when no box carries that text.
QCheckBox* concepto(DialogoEscrito& d, const QString& texto) {
    for (const auto& [posicion, chk] : d.chkConceptos)
        if (chk->text() == texto) return chk;
    return nullptr;
}

} // namespace

TEST(ImpresoDialogo, PrintsTheLetterToAPdfWhenNoPrinterIsSetUp) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("escrito.pdf"));
    FakePrompts prompts;
    // The third argument picks the language ("C" here, "E" in the Basque test) and the fifth the
    // test build; with false, no test mark is expected in the PDF.
    DialogoEscrito d(TipoEscrito::Rectificacion, declarante(), "C", "300", false);
    // Replacing hayImpresora makes booImprimir take the save-as-PDF path whatever printers the
    // machine has.
    d.hayImpresora = [] { return false; };
    concepto(d, "Recargo")->setChecked(true);
    d.txtTexto->setPlainText(
        QStringLiteral("Solicito la rectificación de la autoliquidación del tercer trimestre."));

    // The answer is queued before booImprimir because the save chooser is shown inside that call.
    prompts.expectFile("saveFile", pdf);
    ASSERT_TRUE(d.booImprimir());
    // The chooser offers a PDF name in a folder of the user's.
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("Escrito_Rectificacion.pdf")));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Guardar el escrito en PDF"));

    const QString texto = textoPdf(pdf);
    for (const char* esperado : {"ESCRITO DE RECTIFICACIÓN", "Modelo 300 - Impuesto sobre el Valor Añadido",
                                 "12345678Z", "IBARGUREN ZUBIA, MIREN", "CL NAGUSIA 14", "Piso 2, Puerta A",
                                 "20001 VENZARO (VENZARO)", "Recargo", "Solicito la rectificación"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Only the chosen concept is printed, and a release build prints no test mark.
    EXPECT_FALSE(texto.contains(QStringLiteral("Sanción")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PRUEBA")));
}

TEST(ImpresoDialogo, TheBasqueLetterOfATestBuildIsMarkedAndTheUserCanGiveUpTheFile) {
    QTemporaryDir dir;
    FakePrompts prompts;
    DatosEscrito datos = declarante();
    datos.nif.clear(); // opened from the main window: the user types the declarant in
    datos.nombre.clear();
    // With true as the fifth argument the window title carries the "PROBA-BERTSIOA" mark, and the
    // printed text must carry it too.
    DialogoEscrito d(TipoEscrito::Recurso, datos, "E", "300", true);
    d.hayImpresora = [] { return false; };
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Berraztertzeko errekurtsoa - PROBA-BERTSIOA"));
    EXPECT_EQ(d.cmdImprimir->text(), QStringLiteral("&Inprimatu"));
    // keyClicks fills the fields as a user would, and the PDF must show these values rather than
    // the cleared ones in datos.
    QTest::keyClicks(d.txtNIF, QStringLiteral("B20123456"));
    QTest::keyClicks(d.txtNombre, QStringLiteral("ERREMINTAK SA"));

    // Answering the chooser with an empty name makes booImprimir return false, and no file is read
    // back.
    prompts.expectFile("saveFile", "");
    EXPECT_FALSE(d.booImprimir());

    const QString pdf = dir.filePath(QStringLiteral("errekurtsoa.pdf"));
    prompts.expectFile("saveFile", pdf);
    // The button goes through the same printing, and the second queued answer names the file.
    d.cmdImprimir->click();
    const QString texto = textoPdf(pdf);
    // No concept box is ticked in this test, and "Bat ere ez" is expected in the letter.
    for (const char* esperado : {"PROBA-BERTSIOA", "BERRAZTERTZEKO ERREKURTSOA", "Eredua 300", "B20123456",
                                 "ERREMINTAK SA", "Bat ere ez"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Neither the cancelled print nor the completed one shows a message box.
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ImpresoDialogo, TheComponentShowsWhatItWasGivenAndAConceptWithoutTextKeepsThePlaces) {
    FakePrompts prompts;
    ImpresoRequerimientoDialogo componente;
    // The empty second concept gets no box but keeps its number, so the boxes come out as 1 and 3.
    componente.colConceptos(conceptos({"Cuota", "", "Intereses de demora"}));
    componente.strConceptoAdicional(QStringLiteral("Impuesto sobre el Valor Añadido"));
    componente.booIndicador(true);
    bool flag = false;
    // AsignarNIF sets flag to true; AsignarEmail below reuses flag, and its result is not checked.
    componente.AsignarNIF(flag, QStringLiteral("12345678Z"));
    EXPECT_TRUE(flag);
    componente.AsignarEmail(flag, QStringLiteral("miren@example.org"));

    DialogDriver driver;
    QStringList visto;
    // The handler must be registered before Mostrar, and it must have run by the time Mostrar
    // returns, as the check below relies on; it records what the dialog received and then closes
    // it with cmdSalir.
    driver.then("ImpresoRequerimiento", [&](QWidget* w) {
        auto* d = static_cast<DialogoEscrito*>(w);
        visto << d->windowTitle() << d->txtNIF->text() << d->txtEmail->text();
        for (const auto& [posicion, chk] : d->chkConceptos)
            visto << QStringLiteral("%1:%2").arg(posicion).arg(chk->text());
        d->cmdSalir->click();
    });
    componente.Mostrar("C", "300", false);
    EXPECT_EQ(visto, (QStringList{"Contestación a requerimiento", "12345678Z", "miren@example.org", "1:Cuota",
                                  "3:Intereses de demora"}));
}
