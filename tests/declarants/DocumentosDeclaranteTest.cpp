// The invoice-book program and the letters for the declarant selected in
// the list of a started program.
#include "declarants/DocumentosDeclarante.h"
#include "Entorno.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "forms/ServiciosDeclarantes.h"

#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "forms/Escritos.h"
#include "forms/VarGlobal.h"
#include "library/IniFile.h"
#include "listcontrol/ctrlLista.h"
#include "support/FakePrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The two declarant identifiers used as keys throughout. The tests store both and position the
// list on one or the other.
const QString kPrimero = QStringLiteral("12345678Z");
const QString kSegundo = QStringLiteral("87654321X");

// Returns the NIF of the list's selected element. It returns an empty string when nothing is
// selected or the element has no NIF field, so a lost selection shows up as a mismatch rather than
// a crash.
QString seleccionado(F_DECLARANTE_LISTA* l) {
    const CollectionPtr c = l->lstDeclarantes->colElementoSeleccionado();
    return c && c->contains(QStringLiteral("NIF")) ? c->text(QStringLiteral("NIF")) : QString();
}

// The letter and invoice-book entries, registered in the test's run.
struct Servicios {
    // Each test builds one of these before any Cmd_Click, so that buttons 6 and 11 reach the
    // DocumentosDeclarante entries registered here.
    Servicios() { DocumentosDeclarante::RegistrarDocumentosDeclarante(); }
};

// A program folder whose name holds blanks, with or without the stand-in
// invoice-book program, and a parameter file holding other keys already.
QString carpetaConBlancos(Programa& p, bool conPrograma) {
    // The folder name contains blanks on purpose. The first test checks that the parameter-file
    // path still reaches the program as one argument.
    const QString carpeta = p.carpeta.file(QStringLiteral("Carpeta del programa"));
    QDir().mkpath(carpeta + QStringLiteral("/FACTURAS"));
    if (conPrograma) {
        const QString exe = carpeta + QStringLiteral("/FACTURAS/ZUNO06.EXE");
        // When the program is present, the test later reads registro.txt from the same folder as
        // the record of what the started program received.
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORV_FACTURAS_PROBE), exe));
    }
    QFile ini(carpeta + QStringLiteral("/FACTURAS/ZUNO06.INI"));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    // IDIOMA is written as E in advance. The first test expects it replaced by C, while VISTA and
    // the [Otros] section must survive the rewrite.
    ini.write("[Opciones]\r\nIDIOMA=E\r\nVISTA=COMPLETA\r\n[Otros]\r\nCLAVE=VALOR\r\n");
    ini.close();
    // Points the code under test at this folder, so it looks for FACTURAS here.
    ProgramPaths::setProgramFolder(carpeta);
    return carpeta;
}

QStringList registro(const QString& carpeta) {
    QFile f(carpeta + QStringLiteral("/FACTURAS/registro.txt"));
    // When the program never ran, the file is absent and the result is an empty list, which fails
    // the comparison in the first test.
    if (!f.open(QIODevice::ReadOnly)) return {};
    // SkipEmptyParts drops the empty piece left after a trailing newline.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(Facturas, TheProgramGetsTheParameterFileAsItsOneArgumentWithTheThreeKeys) {
    FakePrompts prompts;
    Programa p;
    Servicios servicios;
    p.Alta(kPrimero, QStringLiteral("PRIMERO"));
    p.Alta(kSegundo, QStringLiteral("SEGUNDO"));
    F_DECLARANTE_LISTA* lista = p.Abrir();
    ASSERT_NE(lista, nullptr);
    const QString carpeta = carpetaConBlancos(p, true);
    lista->PosicionarNif(kSegundo);

    // Button 6 writes the keys into ZUNO06.INI and starts the invoice-book program.
    lista->Cmd_Click(6);

    const QString ini = carpeta + QStringLiteral("/FACTURAS/ZUNO06.INI");
    // The write database is expected in the working folder and must exist once the click returns.
    const QString bd = QDir(varGlobal().strRutaTrabajo()).filePath(QStringLiteral("QARNOW06.MDB"));
    EXPECT_TRUE(QFileInfo::exists(bd));
    // The program must see exactly one argument, the full INI path with its blanks, followed by
    // the three keys read back from that file.
    EXPECT_EQ(registro(carpeta),
              (QStringList{QStringLiteral("argumentos=1"), QStringLiteral("argumento=") + ini,
                           QStringLiteral("IDIOMA=C"), QStringLiteral("BASEDATOSESCRITURA=") + bd,
                           QStringLiteral("NIF=") + kSegundo}));
    // The rest of the file is kept.
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Opciones"), QStringLiteral("VISTA")),
              QStringLiteral("COMPLETA"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Otros"), QStringLiteral("CLAVE")), QStringLiteral("VALOR"));
    // A successful start leaves no prompt, re-enables the button and keeps the selection on the
    // second declarant.
    EXPECT_EQ(prompts.messageCount(), 0);
    EXPECT_TRUE(lista->Cmd[6]->isEnabled());
    EXPECT_EQ(seleccionado(lista), kSegundo);
}

TEST(Facturas, AMissingProgramIsReportedAndTheListIsReloadedOnTheNif) {
    FakePrompts prompts;
    Programa p(QStringLiteral("E"));
    Servicios servicios;
    p.Alta(kPrimero, QStringLiteral("PRIMERO"));
    F_DECLARANTE_LISTA* lista = p.Abrir();
    ASSERT_NE(lista, nullptr);
    const QString carpeta = carpetaConBlancos(p, false);
    // A declarant stored meanwhile (by the invoice-book program or another copy) shows after the reload.
    p.Alta(kSegundo, QStringLiteral("SEGUNDO"));
    lista->PosicionarNif(kPrimero);
    // The single expected message must mention the missing executable.
    prompts.expectMessage(QStringLiteral("ZUNO06.EXE"));

    lista->Cmd_Click(6);

    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().style, Msg::Information);
    // The keys were written before the start was tried.
    const QString ini = carpeta + QStringLiteral("/FACTURAS/ZUNO06.INI");
    // The language comes from Programa("E"), and the keys are in the file even though the start
    // failed.
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Opciones"), QStringLiteral("IDIOMA")), QStringLiteral("E"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("Parametros"), QStringLiteral("NIF")), kPrimero);
    EXPECT_TRUE(lista->Cmd[6]->isEnabled());
    // The two rows prove the reload happened, and the NIF check below proves the selection was
    // restored by NIF.
    EXPECT_EQ(lista->lstDeclarantes->lngNumRegistros(), 2);
    EXPECT_EQ(seleccionado(lista), kPrimero);
}

namespace {

// A letter component that records what it is given, in order.
template <class Base> class EscritoGrabador : public Base {
public:
    // Keeps a reference to the caller's list, so that list must outlive the component. The
    // destructor below also writes to it.
    explicit EscritoGrabador(QStringList& llamadas) : m_llamadas(llamadas) {}
    void colConceptos(CollectionPtr c) override {
        m_conceptos = c;
        // Logs the number of concepts, or -1 when given no collection.
        m_llamadas << QStringLiteral("colConceptos=%1").arg(c ? c->count() : -1);
    }
    CollectionPtr colConceptos() const override { return m_conceptos; }
    void strConceptoAdicional(const QString& t) override {
        m_llamadas << QStringLiteral("strConceptoAdicional=") + t;
    }
    QString strConceptoAdicional() const override { return {}; }
    void booIndicador(bool v) override { m_llamadas << QStringLiteral("booIndicador=%1").arg(v); }
    // The getter always answers true, whatever was assigned.
    bool booIndicador() const override { return true; }
    void Mostrar(const QString& idioma, const QString& modelo, bool) override {
        m_llamadas << QStringLiteral("Mostrar=") + idioma + QLatin1Char('/') + modelo;
    }
    void AsignarNIF(bool& b, const QString& v) override { anotar("AsignarNIF", b, v); }
    void AsignarNombre(bool& b, const QString& v) override { anotar("AsignarNombre", b, v); }
    void AsignarCPO(bool& b, const QString& v) override { anotar("AsignarCPO", b, v); }
    void AsignarDomicilio(bool& b, const QString& v) override { anotar("AsignarDomicilio", b, v); }
    void AsignarMunicipio(bool& b, const QString& v) override { anotar("AsignarMunicipio", b, v); }
    void AsignarNumero(bool& b, const QString& v) override { anotar("AsignarNumero", b, v); }
    void AsignarPiso(bool& b, const QString& v) override { anotar("AsignarPiso", b, v); }
    void AsignarProvincia(bool& b, const QString& v) override { anotar("AsignarProvincia", b, v); }
    void AsignarTelefono(bool& b, const QString& v) override { anotar("AsignarTelefono", b, v); }
    void AsignarEmail(bool& b, const QString& v) override { anotar("AsignarEmail", b, v); }
    void AsignarEscalera(bool& b, const QString& v) override { anotar("AsignarEscalera", b, v); }
    void AsignarPuerta(bool& b, const QString& v) override { anotar("AsignarPuerta", b, v); }
    // The destructor's entry lets the test prove the component is released after Mostrar.
    ~EscritoGrabador() override { m_llamadas << QStringLiteral("liberado"); }

private:
    // Marks the field as assigned through b and logs the name with its value in call order.
    void anotar(const char* nombre, bool& b, const QString& v) {
        b = true;
        m_llamadas << QString::fromLatin1(nombre) + QLatin1Char('=') + v;
    }
    QStringList& m_llamadas;
    CollectionPtr m_conceptos;
};

} // namespace

TEST(Escritos, EachEntryFillsItsLetterWithTheDeclarantInOrderAndShowsIt) {
    FakePrompts prompts;
    Programa p(QStringLiteral("E"));
    Servicios servicios;
    // Loads the concepts for language E. Each letter is expected to receive 7 of them.
    QARNO_MAIN::CargarConceptos(QStringLiteral("E"));
    p.Alta(kPrimero, QStringLiteral("PRIMERO"));
    // The second person is inserted directly with every address field filled, so each Asignar call
    // has a value to check.
    p.usuario().exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUM, ESC, PISO, MANO, "
                                    "MUNICIPIO, PROVINCIA, COD_POS, TFNO, "
                                    "EMAIL) VALUES ('87654321X', 'SEGUNDO', 'CL', 'MAYOR', '7', 'B', '3', "
                                    "'IZDA', 'VENZARO', '20', '20001', "
                                    "'943000000', 'segundo@example.org')"));
    F_DECLARANTE_LISTA* lista = p.Abrir();
    ASSERT_NE(lista, nullptr);
    lista->PosicionarNif(kSegundo);

    QStringList llamadas;
    QString creado;
    DocumentosDeclarante::FabricaEscritos fabrica;
    // Each factory records which letter type it built, so the test can match the menu entry to the
    // component.
    fabrica.rectificacion = [&] {
        creado = QStringLiteral("ImpresoRectificacion");
        return std::make_unique<EscritoGrabador<ImpresoRectificacion>>(llamadas);
    };
    fabrica.requerimiento = [&] {
        creado = QStringLiteral("ImpresoRequerimiento");
        return std::make_unique<EscritoGrabador<ImpresoRequerimiento>>(llamadas);
    };
    fabrica.recurso = [&] {
        creado = QStringLiteral("ImpresoRecurso");
        return std::make_unique<EscritoGrabador<ImpresoRecurso>>(llamadas);
    };
    // Routes the attached-document action through the recording factory instead of the real
    // letters.
    serviciosDeclarantes().DocumentoAdjunto = [&](F_DECLARANTE_LISTA& l, int n) {
        DocumentosDeclarante::mnuDocAdjuntos_Click(l, n, fabrica);
    };

    // This is the expected order of assignments. Domicilio is SIGLAS and VIA joined ("CL" and
    // "MAYOR" give "CL MAYOR"). ESC and MANO arrive last, as Escalera and Puerta.
    const QStringList datos{QStringLiteral("AsignarNIF=87654321X"),
                            QStringLiteral("AsignarNombre=SEGUNDO"),
                            QStringLiteral("AsignarCPO=20001"),
                            QStringLiteral("AsignarDomicilio=CL MAYOR"),
                            QStringLiteral("AsignarMunicipio=VENZARO"),
                            QStringLiteral("AsignarNumero=7"),
                            QStringLiteral("AsignarPiso=3"),
                            QStringLiteral("AsignarProvincia=20"),
                            QStringLiteral("AsignarTelefono=943000000"),
                            QStringLiteral("AsignarEmail=segundo@example.org"),
                            QStringLiteral("AsignarEscalera=B"),
                            QStringLiteral("AsignarPuerta=IZDA")};
    const QString adj8 = varGlobal().strConceptoADJ8();
    const QString conceptos = QStringLiteral("colConceptos=7");
    const QString indicador = QStringLiteral("booIndicador=1");
    const QString adicional = QStringLiteral("strConceptoAdicional=") + adj8;
    struct Caso {
        int entrada;
        QString componente;
        QStringList preparacion;
    };
    // Entries 1 and 2 set the additional concept, indicator and concepts in that order. Entry 3
    // reverses it, starting with the concepts.
    const Caso casos[] = {
        {1, QStringLiteral("ImpresoRectificacion"), {adicional, indicador, conceptos}},
        {2, QStringLiteral("ImpresoRequerimiento"), {adicional, indicador, conceptos}},
        {3, QStringLiteral("ImpresoRecurso"), {conceptos, indicador, adicional}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        llamadas.clear();
        // The menu answer is zero-based, so entry 1 picks item 0.
        prompts.expectMenu(QString(), c.entrada - 1);
        // Button 11 opens the attached-documents menu for the selected declarant.
        lista->Cmd_Click(11);
        EXPECT_EQ(creado, c.componente);
        const QStringList esperadas =
            datos + c.preparacion + QStringList{QStringLiteral("Mostrar=E/300"), QStringLiteral("liberado")};
        EXPECT_EQ(llamadas, esperadas);
    }
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(Escritos, TheAddressLineJoinsAbbreviationAndStreetWithOneBlank) {
    struct Caso {
        QString siglas, via, domicilio;
    };
    // The parts are joined with one blank and then trimmed as a whole. For example, "  AV " and
    // "GASTEIZ  " give "  AV  GASTEIZ  ", which trims to "AV  GASTEIZ" with the inner blanks kept.
    // An empty part leaves no stray blank.
    const Caso casos[] = {
        {"", "MAYOR", "MAYOR"},
        {"CL", "MAYOR", "CL MAYOR"},
        {"  AV ", "GASTEIZ  ", "AV  GASTEIZ"},
        {"CL", "", "CL"},
        {"", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DocumentosDeclarante::strDomicilio(c.siglas, c.via), c.domicilio) << c.siglas.toStdString();
}
