// The printed listing: the fill routine, the lines the composer makes, the
// print button's flow over a recording printer, and real PDFs through Qt.
#include "ListFixture.h"

#include "listcontrol/ListPrint.h"
#include "listcontrol/ListPrinter.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QToolButton>
#include <gtest/gtest.h>

using ListPrint::Columna;
using ListPrint::Composer;
using ListPrint::Linea;
using ListPrint::strAjustar;

namespace {

// Records what the list prints.
class RecordingPrinter : public ListPrinter {
public:
    // What begin returns to the list; the button tests switch it to Fallo, which also hands fallo
    // back as the error text, or to Cancelado, to reach the list's failure and cancel paths.
    Inicio respuesta = Inicio::Listo;
    QString fallo;
    // Counts of begin and end calls, so a test can check that one click opens and closes exactly
    // one printout.
    int begins = 0;
    int ends = 0;
    // The arguments of the latest begin; a second click overwrites them.
    QString docName;
    bool landscape = false;
    int fontSize = -1;
    // Every line sent, with its bold flag; begin never clears it, so lines from successive clicks
    // accumulate.
    std::vector<Linea> lines;

    // Records its arguments on each call and only fills error when told to fail.
    Inicio begin(const QString& doc, bool land, int size, QString& error) override {
        ++begins;
        docName = doc;
        landscape = land;
        fontSize = size;
        if (respuesta == Inicio::Fallo) error = fallo;
        return respuesta;
    }
    void line(bool bold, const QString& text) override { lines.push_back({bold, text}); }
    // Closing always succeeds and leaves the error text untouched.
    bool end(QString&) override {
        ++ends;
        return true;
    }
    // The line texts in print order, without the bold flags, for contains and endsWith checks.
    QStringList texts() const {
        QStringList t;
        for (const Linea& l : lines)
            t << l.texto;
        return t;
    }
};

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// One record with one value per column, in column order.
CollectionPtr row(std::initializer_list<Value> values) {
    auto r = std::make_shared<Collection>();
    for (const Value& v : values)
        r->add(v);
    return r;
}

// A collection of field names, the form the composer and setColTotalesImpresion take for the
// columns to total.
CollectionPtr names(std::initializer_list<const char*> fields) {
    auto c = std::make_shared<Collection>();
    for (const char* f : fields)
        c->add(Value(QString::fromUtf8(f)));
    return c;
}

// A fixed moment for the clock, so the title block prints as "09/03/2007" and "14:05:33".
const QDateTime kMomento(QDate(2007, 3, 9), QTime(14, 5, 33));

// Going by the expected texts, alignment 10 pads on the left, 11 on the right and 12 on both
// sides. Zero fill drops a minus sign and keeps the rightmost digits ("12345" to width 3 gives
// "345"), and text too long for its width is cut on the right.
TEST(ListPrint, StrAjustarPadsAndCuts) {
    struct Case {
        QString text;
        int fill;
        int alignment;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {"42", ListPrint::kBlancos, 10, 5, "   42"},
        {"7", ListPrint::kCeros, 10, 3, "007"},
        {"-7", ListPrint::kCeros, 10, 3, "007"},
        {"abcdef", ListPrint::kBlancos, 11, 4, "abcd"},
        {"12345", ListPrint::kCeros, 10, 3, "345"},
        {"ab", ListPrint::kBlancos, 12, 5, " ab  "},
        {"  ab  ", ListPrint::kBlancos, 11, 4, "ab  "},
        {"ab cd", ListPrint::kBlancos, 11, 3, "ab "}, // cut, trimmed again, padded
        {"ab", ListPrint::kBlancos, 99, 5, "ab"},     // an unknown alignment pads nothing
        {"", ListPrint::kBlancos, 10, 3, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(strAjustar(c.text, c.fill, c.alignment, c.width), c.expected);
    }
}

// Código (text, left, 4) and Importe (amount, right, 9) over A1 1234.5 and B22 Null.
std::vector<Columna> exampleColumns() {
    // A text column 4 wide and an amount column 9 wide, both shown; the header "Código" is cut to
    // "Códi" by that width.
    Columna codigo{QStringLiteral("Código"), QStringLiteral("CODIGO"), 0, QStringLiteral("STR"), 4, true, 1};
    Columna importe{
        QStringLiteral("Importe"), QStringLiteral("IMPORTE"), 3, QStringLiteral("IMP"), 9, true, 7};
    return {codigo, importe};
}

// Fifteen lines: the title block (rule, date, title with time, model, blank), the header (rule,
// names, rule, blank), one line per record, then blank, rule, totals, rule. Each record starts
// with its number in a 5-wide column and a space. The amount column takes a separating blank plus
// 9, so "1.234,50" gets two blanks. B22's Null prints blank and adds nothing, so the total is A1's
// 1.234,50 alone.
TEST(ListPrint, TheWorkedExampleLineForLine) {
    ListPrint::Titulos t{QStringLiteral("Lista"), QString(), QStringLiteral("IVA"), 0, kMomento};
    Composer c(exampleColumns(), names({"IMPORTE"}), t);
    c.agregarFila(row({Value("A1"), Value("1234.5")}));
    c.agregarFila(row({Value("B22"), Value()}));
    const QString rule(25, QLatin1Char('-'));
    const std::vector<Linea> expected = {
        {true, rule},
        {true, blanks(7) + "Fecha : 09/03/2007"},
        {true, blanks(10) + "LISTA" + blanks(2) + "14:05:33"},
        {true, blanks(7) + "Modelo: " + blanks(7) + "IVA"},
        {true, ""},
        {true, rule},
        {true, blanks(5) + " Códi" + " " + blanks(2) + "Importe"},
        {true, rule},
        {true, ""},
        {false, "   1. A1  " + blanks(2) + "1.234,50"},
        {false, "   2. B22 " + blanks(10)},
        {true, ""},
        {true, rule},
        {true, blanks(5) + " " + blanks(4) + " " + " 1.234,50"},
        {true, rule},
    };
    const std::vector<Linea> got = c.lineas();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // The trace shows the 1-based line number.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(got[i].texto, expected[i].texto);
        EXPECT_EQ(got[i].negrita, expected[i].negrita);
    }
    // Every cell read as its type, so no error was kept.
    EXPECT_TRUE(c.error().isEmpty());
}

// A fourth title field of 100 switches the labels from Fecha/Modelo to Data/Eredua; the worked
// example's 0 keeps the Spanish ones.
TEST(ListPrint, TitleBlockInBasqueWithSubtitleAndLongTitle) {
    ListPrint::Titulos t{QStringLiteral("Una lista de títulos largos"), QStringLiteral("  sub "),
                         QStringLiteral("IVA"), 100, kMomento};
    // With no totals collection there is no totals line to check; only the title block is
    // examined.
    Composer c(exampleColumns(), nullptr, t);
    c.agregarFila(row({Value("A1"), Value("1")}));
    const QStringList got = [&] {
        QStringList l;
        for (const Linea& x : c.lineas())
            l << x.texto;
        return l;
    }();
    EXPECT_EQ(got[1], blanks(7) + "Data  : 09/03/2007");
    // A title too long for the indent starts at the left edge and covers the time as far as it reaches.
    EXPECT_EQ(got[2], QStringLiteral("UNA LISTA DE TÍTULOS LARGOS"));
    EXPECT_EQ(got[3], blanks(7) + "Eredua: " + blanks(7) + "IVA");
    // The subtitle prints trimmed and upper-cased, on its own line after the model line.
    EXPECT_EQ(got[4], blanks(10) + "SUB" + blanks(22));
    EXPECT_EQ(got[5], QString());
}

// The hidden third column neither widens the rule nor prints in the header or rows. Ten lines
// result: four of header, two records, then blank, rule, totals and rule, with no title block.
TEST(ListPrint, NoTitleHiddenColumnsAndTotalsThatAddNothing) {
    std::vector<Columna> cols = exampleColumns();
    cols.push_back(
        {QStringLiteral("Oculta"), QStringLiteral("OCULTA"), 3, QStringLiteral("IMP"), 6, false, 7});
    // An empty title prints no title block; an unknown name and a zero total add nothing.
    Composer c(cols, names({"NO_EXISTE", "oculta ", "importe"}), ListPrint::Titulos{});
    c.agregarFila(row({Value("A1"), Value("5"), Value("99999999")}));
    c.agregarFila(row({Value("B2"), Value("-5"), Value("1")}));
    const std::vector<Linea> got = c.lineas();
    const QString rule(25, QLatin1Char('-'));
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[0].texto, rule) << "the hidden column does not count in the rule";
    EXPECT_EQ(got[1].texto, blanks(5) + " Códi" + blanks(3) + "Importe");
    // "5,00" right-aligned in the 9-wide column plus its separator: six blanks and four characters
    // make 10.
    EXPECT_EQ(got[4].texto, "   1. A1  " + blanks(6) + "5,00");
    EXPECT_EQ(got[5].texto, "   2. B2  " + blanks(5) + "-5,00");
    EXPECT_EQ(got[7].texto, rule);
    // 5 and -5 total zero, and a zero total prints as blanks, not "0,00".
    EXPECT_EQ(got[8].texto, blanks(5) + " " + blanks(4) + " " + blanks(9)) << "a zero total prints blank";
}

// With no records only the four header lines remain: no totals block is added.
TEST(ListPrint, NoTotalsWithoutRecords) {
    Composer c(exampleColumns(), names({"IMPORTE"}), ListPrint::Titulos{});
    const std::vector<Linea> got = c.lineas();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].texto, QString());
}

// Widths come from the printed texts: amounts, totals and record numbers print whole.
TEST(ListPrint, NothingPrintedIsCut) {
    std::vector<Columna> cols = exampleColumns();
    Composer c(cols, names({"IMPORTE"}), ListPrint::Titulos{});
    c.agregarFila(row({Value("X"), Value("123456789.5")}));
    for (int i = 1; i < 10000; ++i)
        c.agregarFila(row({Value("Y"), Value("1")}));
    const std::vector<Linea> got = c.lineas();
    // Record numbers of five digits widen the number column by one.
    EXPECT_EQ(got[1].texto, blanks(6) + " Códi" + blanks(8) + "Importe");
    EXPECT_EQ(got[4].texto, "    1. X   " + blanks(1) + "123.456.789,50");
    EXPECT_EQ(got[4 + 9999].texto, "10000. Y   " + blanks(11) + "1,00");
    // The totals rule is as wide as the opening rule, so both follow the widened columns.
    EXPECT_EQ(got.back().texto.size(), got[0].texto.size());
    EXPECT_EQ(got[got.size() - 2].texto, blanks(6) + " " + blanks(4) + " " + "123.466.788,50");
}

// A third, unsummed column with code "PRx"; its header "%" and width 5 leave six blanks after the
// total.
TEST(ListPrint, TotalsAddTheRoundedValuesAndAFailureIsReportedOnce) {
    std::vector<Columna> cols = exampleColumns();
    cols.push_back({QStringLiteral("%"), QStringLiteral("PORC"), 4, QStringLiteral("PRx"), 5, true, 7});
    Composer c(cols, names({"IMPORTE"}), ListPrint::Titulos{});
    c.agregarFila(row({Value("A"), Value("0.005"), Value("12.5")}));
    c.agregarFila(row({Value("B"), Value("0.005"), Value("3")}));
    c.agregarFila(row({Value("C"), Value("no es número"), Value("4")}));
    // Row C's amount is not a number: it prints as text, and the composer keeps the type error.
    const std::vector<Linea> got = c.lineas();
    EXPECT_EQ(c.error(), QStringLiteral("No coinciden los tipos"));
    // 0.01 + 0.01: each value counts as printed.
    EXPECT_TRUE(got[got.size() - 2].texto.endsWith(QStringLiteral("0,02") + blanks(6)))
        << got[got.size() - 2].texto.toStdString();
    // A percentage code without digits prints the value as it is.
    EXPECT_TRUE(got[4].texto.endsWith(QStringLiteral(" 12.5"))) << got[4].texto.toStdString();
    EXPECT_TRUE(got[6].texto.contains(QStringLiteral("no es número")));
}

// ---- The print button

struct AmountsList {
    ListDatabases dbs;
    ctrlLista lista;
    std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();

    // Fills IMPORTES with rows i = 1..records: ID i, name "Nombre 001" and so on, amount "i.25"
    // and '7'. The count is bound as a 32-bit parameter. Zero records leaves the table empty.
    explicit AmountsList(int records) {
        if (records > 0)
            dbs.user.db().exec(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO IMPORTES SELECT i, printf('Nombre %03d', i), printf('%d.25', i), "
                               "'7' FROM n"),
                {Value(static_cast<std::int32_t>(records))});
        lista.setBDRead(dbs.ref.shared());
        lista.setBDWrite(dbs.user.shared());
        lista.setFicheroINI(dbs.ini());
        lista.ConfigurarLista(QStringLiteral("IMPORTES"));
        // The recording printer and the fixed clock are set before the first load, so every print
        // goes to the recorder with a known date.
        lista.setImpresora(printer);
        lista.setReloj([] { return kMomento; });
        lista.CargarDatos();
    }
};

// Settings made inside BeforePrint apply to the printout that raised it. The last
// setTipoImpresion, 0, gives landscape here, while 2 in the next test gives portrait.
TEST(ListPrintButton, BeforePrintThenTheHostsSettingsThenEveryRecord) {
    FakePrompts prompts;
    AmountsList l(3);
    int beforePrint = 0;
    std::vector<int> shown;
    l.lista.BeforePrint = [&] {
        ++beforePrint;
        l.lista.setTipoImpresion(1);
        l.lista.setTipoImpresion(0);
        l.lista.setStrTituloImpresion(QStringLiteral("Importes"));
        l.lista.setStrTituloModelo(QStringLiteral("IVA"));
        l.lista.setIntTamanoFuenteImpresion(9);
        l.lista.setColTotalesImpresion(names({"IMPORTE"}));
    };
    // BeforeShow sees each record before it prints and may change it; record 2's new name appears
    // on paper.
    l.lista.BeforeShow = [&](CollectionPtr& item) {
        shown.push_back(item->item(QStringLiteral("K_CLAVE")).toInt());
        if (shown.back() == 2) item->set(QStringLiteral("NOMBRE"), Value("cambiado"));
    };
    l.lista.OcultarColumna(1, false);
    // Drops any calls made before the click, so only the print's pass is counted.
    shown.clear();
    l.lista.cmdImprimirLista()->click();
    EXPECT_EQ(beforePrint, 1);
    EXPECT_EQ(shown, std::vector<int>({1, 2, 3}));
    ASSERT_EQ(l.printer->begins, 1);
    EXPECT_EQ(l.printer->ends, 1);
    EXPECT_EQ(l.printer->docName, QStringLiteral("Importes"));
    EXPECT_TRUE(l.printer->landscape);
    EXPECT_EQ(l.printer->fontSize, 9);
    const QStringList t = l.printer->texts();
    EXPECT_TRUE(t[2].contains(QStringLiteral("IMPORTES")));
    // Percentages keep the grid's alignment (left); amounts stand right.
    EXPECT_TRUE(
        t.contains("   2. cambiado" + blanks(12) + " " + blanks(8) + "2,25" + " " + "7,00" + blanks(2)))
        << t.join(QLatin1Char('\n')).toStdString();
    // Column 1, hidden by OcultarColumna, must not reach the printout.
    EXPECT_FALSE(t.join(QLatin1Char('\n')).contains(QStringLiteral("Id"))) << "the hidden column";
    EXPECT_TRUE(t[t.size() - 2].endsWith("6,75" + blanks(7))) << t[t.size() - 2].toStdString();
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListPrintButton, DocumentNameAndOrientationFollowTheSettings) {
    FakePrompts prompts;
    AmountsList l(2);
    // With a blank title, the document takes the subtitle's name; once the subtitle is cleared
    // too, the fixed program name the prompts use.
    l.lista.setTipoImpresion(2);
    l.lista.setStrTituloImpresion(QStringLiteral("  "));
    l.lista.setStrSubTituloImpresion(QStringLiteral("Subtítulo"));
    l.lista.cmdImprimirLista()->click();
    EXPECT_EQ(l.printer->docName, QStringLiteral("Subtítulo"));
    EXPECT_FALSE(l.printer->landscape);
    // A blank title still prints a title block.
    EXPECT_TRUE(l.printer->texts()[1].contains(QStringLiteral("Fecha : 09/03/2007")));
    l.lista.setStrSubTituloImpresion(QString());
    l.lista.cmdImprimirLista()->click();
    EXPECT_EQ(l.printer->docName, QStringLiteral("Orvandia"));
}

// At most 500 records print without asking. Above that a Yes/No prompt in the list's language
// decides, and No prints nothing. A printout holds records + 4 lines: the four header lines and
// one per record, with no title or totals set.
TEST(ListPrintButton, MoreThan500RecordsAsk) {
    struct Case {
        int records;
        QString language;
        bool asked;
        int answer;
        bool printed;
    };
    const Case cases[] = {
        {500, "C", false, Msg::Yes, true},
        {501, "C", true, Msg::No, false},
        {501, "E", true, Msg::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        FakePrompts prompts;
        AmountsList l(c.records);
        l.lista.setIdioma(c.language);
        if (c.asked)
            prompts.expectMessage(
                c.language == QLatin1String("E")
                    ? QStringLiteral("Erregistro guztiak inprimatuko dituzu. Ziur al zaude?")
                    : QStringLiteral("Va a imprimir todos los registros. ¿Está Vd. seguro?"),
                c.answer);
        l.lista.cmdImprimirLista()->click();
        EXPECT_EQ(prompts.messageCount(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(prompts.last().title, QStringLiteral("Orvandia"));
            EXPECT_EQ(prompts.last().style, Msg::YesNo);
        }
        EXPECT_EQ(l.printer->begins, c.printed ? 1 : 0);
        if (c.printed) {
            EXPECT_EQ(l.printer->lines.size(), static_cast<size_t>(c.records) + 4);
        }
    }
}

TEST(ListPrintButton, EmptyListRaisesBeforePrintOnly) {
    FakePrompts prompts;
    AmountsList l(0);
    // With no records the print button starts disabled.
    EXPECT_FALSE(l.lista.cmdImprimirLista()->isEnabled());
    l.lista.Terminar();
    int beforePrint = 0;
    l.lista.BeforePrint = [&] { ++beforePrint; };
    // The button is disabled: run its handler as if it had been pressed.
    struct Handler : ctrlLista {
        // A pointer to the protected handler is taken through the derived type, which C++ allows,
        // and then called on the base object.
        static void click(ctrlLista& l) { (l.*(&Handler::cmdImprimirLista_Click))(); }
    };
    Handler::click(l.lista);
    // BeforePrint is still raised, but with no records nothing reaches the printer and nothing is
    // asked.
    EXPECT_EQ(beforePrint, 1);
    EXPECT_EQ(l.printer->begins, 0);
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListPrintButton, AFailingPrinterIsReportedOnceAndNothingPrints) {
    FakePrompts prompts;
    AmountsList l(20);
    l.printer->respuesta = ListPrinter::Inicio::Fallo;
    l.printer->fallo = QStringLiteral("No hay impresora.");
    // The printer's error text is reported with the handler's name appended, under the title
    // "Error".
    prompts.expectMessage(QStringLiteral("No hay impresora.\nen ctrlLista.cmdImprimirLista_Click.\n"));
    l.lista.cmdImprimirLista()->click();
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Error"));
    EXPECT_TRUE(l.printer->lines.empty());

    // Cancelling the PDF file name is the user's choice: nothing is said.
    l.printer->respuesta = ListPrinter::Inicio::Cancelado;
    l.lista.cmdImprimirLista()->click();
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_TRUE(l.printer->lines.empty());
}

TEST(ListPrintButton, BadCellsAreReportedOncePerPrintout) {
    FakePrompts prompts;
    AmountsList l(30);
    // Every amount becomes non-numeric text; the reload makes the list see it.
    l.dbs.user.db().exec(QStringLiteral("UPDATE IMPORTES SET IMPORTE = 'x' || ID"));
    l.lista.CargarDatos();
    l.lista.setColTotalesImpresion(names({"IMPORTE"}));
    prompts.expectMessage(QStringLiteral("No coinciden los tipos"));
    l.lista.cmdImprimirLista()->click();
    // Thirty bad cells give a single "Cargar Grid" message, and the printout is still closed.
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Cargar Grid"));
    EXPECT_EQ(l.printer->ends, 1);
}

// ---- Real output through Qt

QString pdfText(const QString& pdf) {
    // Runs the external pdftotext with layout kept, writing to standard output. A timeout of 30 s
    // or a non-zero exit returns a marker text, so the caller's contains checks fail instead of
    // the test hanging.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With no printer set up the listing goes to the PDF file the user names.
TEST(ListPrintPdf, ThirtyRecordsThroughTheQtBackend) {
    // With a default printer present the listing would go to it rather than to a PDF, so the test
    // only runs without one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up here";
    FakePrompts prompts;
    AmountsList l(30);
    l.dbs.user.db().exec(QStringLiteral("UPDATE IMPORTES SET IMPORTE = '123456789.5' WHERE ID = 17"));
    // No recording printer: the list falls back to its Qt backend.
    l.lista.setImpresora(nullptr);
    l.lista.CargarDatos();
    l.lista.setStrTituloImpresion(QStringLiteral("Lista de importes"));
    l.lista.setColTotalesImpresion(names({"IMPORTE"}));
    const QString pdf = l.dbs.folder.filePath(QStringLiteral("listado.pdf"));
    // The file prompt answers with this path; it is the only prompt, titled with the print title.
    prompts.expectFile(QStringLiteral("saveFile"), pdf);
    l.lista.cmdImprimirLista()->click();
    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Lista de importes"));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("LISTA DE IMPORTES"))) << text.toStdString();
    for (int i = 1; i <= 30; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Nombre %1").arg(i, 3, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("123.456.789,50")));
    // Amounts 1.25..30.25 sum to 472.5. Replacing record 17's 17.25 with 123456789.5 gives
    // 123457244.75.
    EXPECT_TRUE(text.contains(QStringLiteral("123.457.244,75"))) << "the total";
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ListPrintPdf, TheBackendGoesOnToANewPageAndUsesAFixedPitchFont) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("paginas.pdf"));
    QtListPrinter printer(pdf);
    QString error;
    ASSERT_EQ(printer.begin(QStringLiteral("Paginas"), false, 0, error), ListPrinter::Inicio::Listo)
        << error.toStdString();
    for (int i = 1; i <= 150; ++i)
        printer.line(i % 10 == 0, QStringLiteral("Linea %1").arg(i, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(printer.end(error));
    EXPECT_GE(printer.pages(), 2);
    const QString text = pdfText(pdf);
    // pdftotext ends each page with a form feed, so their count equals the backend's page count.
    EXPECT_EQ(text.count(QLatin1Char('\f')), printer.pages());
    EXPECT_TRUE(text.contains(QStringLiteral("Linea 001")));
    EXPECT_TRUE(text.contains(QStringLiteral("Linea 150")));
    EXPECT_TRUE(QFontInfo(QFont(printer.fontFamily())).fixedPitch()) << printer.fontFamily().toStdString();
}

TEST(ListPrintPdf, AnUnwritableFileIsAFailure) {
    QtListPrinter printer(QStringLiteral("/no/such/folder/listado.pdf"));
    QString error;
    // A path in a folder that does not exist fails at begin, with a non-empty reason.
    EXPECT_EQ(printer.begin(QStringLiteral("x"), true, 9, error), ListPrinter::Inicio::Fallo);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
