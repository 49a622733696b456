// The letter routines: the concepts in the language, and what each routine
// hands to a letter component, in which order, through a component that
// records every call.
#include "forms/Escritos.h"
#include "components/impl/GestorMensajesBD.h"
#include "forms/VarGlobal.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace QARNO_MAIN;

namespace {

// Records every call as one text; the concepts it is given are its to change.
template <class Interfaz> class Grabador : public Interfaz {
public:
    // Every call the routine makes is appended here in call order, so the tests can compare the
    // whole sequence at once.
    QStringList llamadas;
    // Holds the last collection handed in, so the getter returns exactly what the routine passed.
    CollectionPtr conceptos;
    // When true, colConceptos clears the collection it was given. A test uses this to check that
    // clearing it leaves the caller's loaded concepts unchanged.
    bool tocarConceptos = false;

    // Records the collection as "colConceptos=" followed by its texts joined by commas, reading
    // items 1 to count. Clearing happens only after recording, so the record shows what the
    // routine handed over.
    void colConceptos(CollectionPtr c) override {
        conceptos = c;
        QStringList textos;
        for (int i = 1; i <= c->count(); ++i)
            textos << c->item(i).toText();
        llamadas << QStringLiteral("colConceptos=") + textos.join(QLatin1Char(','));
        if (tocarConceptos) c->clear();
    }
    CollectionPtr colConceptos() const override { return conceptos; }
    void strConceptoAdicional(const QString& t) override {
        llamadas << QStringLiteral("strConceptoAdicional=") + t;
    }
    QString strConceptoAdicional() const override { return {}; }
    // The bool is formatted as a number, so a true flag is recorded as "booIndicador=1", which is
    // what the tests expect.
    void booIndicador(bool v) override { llamadas << QStringLiteral("booIndicador=%1").arg(v); }
    bool booIndicador() const override { return false; }
    // Records the language, the model and the test flag, with the flag as 0 or 1, for example
    // "Mostrar(E,300,0)".
    void Mostrar(const QString& idioma, const QString& modelo, bool prueba) override {
        llamadas << QStringLiteral("Mostrar(%1,%2,%3)").arg(idioma, modelo).arg(prueba);
    }
    void AsignarNIF(bool& b, const QString& v) override { grabar(b, "AsignarNIF", v); }
    void AsignarNombre(bool& b, const QString& v) override { grabar(b, "AsignarNombre", v); }
    void AsignarCPO(bool& b, const QString& v) override { grabar(b, "AsignarCPO", v); }
    void AsignarDomicilio(bool& b, const QString& v) override { grabar(b, "AsignarDomicilio", v); }
    void AsignarMunicipio(bool& b, const QString& v) override { grabar(b, "AsignarMunicipio", v); }
    void AsignarNumero(bool& b, const QString& v) override { grabar(b, "AsignarNumero", v); }
    void AsignarPiso(bool& b, const QString& v) override { grabar(b, "AsignarPiso", v); }
    void AsignarProvincia(bool& b, const QString& v) override { grabar(b, "AsignarProvincia", v); }
    void AsignarTelefono(bool& b, const QString& v) override { grabar(b, "AsignarTelefono", v); }
    void AsignarEmail(bool& b, const QString& v) override { grabar(b, "AsignarEmail", v); }
    void AsignarEscalera(bool& b, const QString& v) override { grabar(b, "AsignarEscalera", v); }
    void AsignarPuerta(bool& b, const QString& v) override { grabar(b, "AsignarPuerta", v); }

private:
    // Records the setter's name, the flag as 0 or 1, and the value, then flips the flag. The throw
    // comes last, so a failing setter is still recorded and still flips the flag.
    void grabar(bool& b, const char* nombre, const QString& v) {
        // Each setter sees the flag as the previous one left it.
        llamadas << QStringLiteral("%1(%2)=%3").arg(QLatin1String(nombre)).arg(b).arg(v);
        b = !b;
        if (v == QLatin1String("FALLO")) throw RuntimeError(QStringLiteral("valor no admitido"));
    }
};

// The messages of the build's reference database.
std::shared_ptr<GestorMensajesBD> mensajesDeReferencia() {
    // The database is opened with EXPECT_TRUE rather than ASSERT_TRUE, so a failed open is
    // reported but the manager is still returned to the test.
    auto m = std::make_shared<GestorMensajesBD>();
    EXPECT_TRUE(m->booInicializar(buildProgramPath(QStringLiteral("QARNOR06.MDB")), "IVA", "IVA"));
    return m;
}

// "ADJ" texts by number, with some numbers failing.
class MensajesConHuecos : public GestorMensajes {
public:
    // Message numbers for which strTextoMensaje throws instead of returning a text.
    QList<int> fallan;
    bool booInicializar(const QString&, const QString&, const QString&) override { return true; }
    // The text is built from group, number and language, so ("ADJ", 3, "C") gives "ADJ3-C". A
    // failing number throws "No existe el mensaje ADJ 3", which matches the prompt the second test
    // expects.
    QString strTextoMensaje(const QString& grupo, int numero, const QString& idioma) const override {
        if (fallan.contains(numero))
            throw RuntimeError(QStringLiteral("No existe el mensaje %1 %2").arg(grupo).arg(numero));
        return QStringLiteral("%1%2-%3").arg(grupo).arg(numero).arg(idioma);
    }
    bool booExisteMensaje(const QString&, int) const override { return true; }
};

// Collections are indexed from 1 to count, so this loop starts at 1 and includes count.
QStringList textos(const Collection& c) {
    QStringList out;
    for (int i = 1; i <= c.count(); ++i)
        out << c.item(i).toText();
    return out;
}

} // namespace

// Uses the reference database, so the texts are real translations. Loading a second time must
// replace the first language's texts rather than add to them.
TEST(CargarConceptos, LoadsSevenConceptsAndTheAdditionalOneAgainInTheNewLanguage) {
    VarGlobal g;
    FakePrompts prompts;
    g.objGestorMensajes = mensajesDeReferencia();

    CargarConceptos("C");
    const CollectionPtr primera = g.colConceptos.ref();
    ASSERT_EQ(primera->count(), 7);
    EXPECT_EQ(primera->item(1).toText(), QStringLiteral("Cuota"));
    // The eighth text is not part of the seven-item collection; it is read separately through
    // strConceptoADJ8.
    EXPECT_EQ(g.strConceptoADJ8(), QStringLiteral("Impuesto sobre el Valor Añadido"));

    CargarConceptos("E");
    EXPECT_EQ(textos(*g.colConceptos), (QStringList{"Kuota", "Errekargua", "Berandutze-interesak", "Zigorra",
                                                    "Premiamendu-errekargua", "Kostuak", "Besteak"}));
    EXPECT_EQ(g.strConceptoADJ8(), QStringLiteral("Balio Erantsiaren gaineko Zerga"));
    EXPECT_EQ(prompts.messageCount(), 0);
    // The keyless items stay keyless.
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(g.colConceptos->keyAt(i).isEmpty());
}

// Only concept 3 fails. Its place is kept as an empty text, the other six and the eighth still
// load, and exactly one Information prompt appears under "Cargar conceptos".
TEST(CargarConceptos, AnUnreadableConceptKeepsItsPlaceAsAnEmptyText) {
    VarGlobal g;
    FakePrompts prompts;
    auto mensajes = std::make_shared<MensajesConHuecos>();
    mensajes->fallan = {3};
    g.objGestorMensajes = mensajes;
    // The expected message is registered before the call that should produce it.
    prompts.expectMessage("No existe el mensaje ADJ 3");

    CargarConceptos("C");

    EXPECT_EQ(textos(*g.colConceptos),
              (QStringList{"ADJ1-C", "ADJ2-C", "", "ADJ4-C", "ADJ5-C", "ADJ6-C", "ADJ7-C"}));
    EXPECT_EQ(g.strConceptoADJ8(), QStringLiteral("ADJ8-C"));
    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Cargar conceptos"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
}

namespace {

// nombre labels the trace, and llamar runs one letter routine against a fresh recorder. titulo is
// the prompt title expected when that routine fails, and ordenRecurso selects the call order
// expected for the appeal letter.
struct CasoEscrito {
    const char* nombre;
    std::function<QStringList(const QString& idioma, int revision, bool tocar)> llamar;
    const char* titulo;
    bool ordenRecurso;
};

// Builds a new recorder for every call, so records never carry over between calls. It passes
// language, component and revision in the routine's own parameter order.
template <class Interfaz>
QStringList llamar(void (*rutina)(const QString&, Interfaz&, int), const QString& idioma, int revision,
                   bool tocar) {
    Grabador<Interfaz> componente;
    componente.tocarConceptos = tocar;
    rutina(idioma, componente, revision);
    return componente.llamadas;
}

// The three letter routines share one test body; only the component type, the prompt title and the
// expected call order differ.
const std::vector<CasoEscrito> kEscritos = {
    {"EscritoRectificacion",
     [](const QString& i, int r, bool t) {
         return llamar<ImpresoRectificacion>(&EscritoRectificacion, i, r, t);
     },
     "Rectificación", false},
    {"ContestacionRequerimiento",
     [](const QString& i, int r, bool t) {
         return llamar<ImpresoRequerimiento>(&ContestacionRequerimiento, i, r, t);
     },
     "Requerimiento", false},
    {"RecursoReposicion",
     [](const QString& i, int r, bool t) { return llamar<ImpresoRecurso>(&RecursoReposicion, i, r, t); },
     "Recurso", true},
};

} // namespace

TEST(Escritos, EachLetterGetsTheConceptsAndIsShownForModel300) {
    VarGlobal g;
    FakePrompts prompts;
    auto mensajes = std::make_shared<MensajesConHuecos>();
    g.objGestorMensajes = mensajes;
    // MensajesConHuecos with an empty fallan list succeeds for every number, so the loaded texts
    // are ADJ1-C through ADJ8-C.
    CargarConceptos("C");
    const QString conceptos = QStringLiteral("colConceptos=ADJ1-C,ADJ2-C,ADJ3-C,ADJ4-C,ADJ5-C,ADJ6-C,ADJ7-C");
    const QString adicional = QStringLiteral("strConceptoAdicional=ADJ8-C");
    const QString indicador = QStringLiteral("booIndicador=1");

    for (const CasoEscrito& c : kEscritos) {
        SCOPED_TRACE(c.nombre);
        // The language is the caller's; the test flag follows the revision.
        const QStringList esperado = c.ordenRecurso ? QStringList{conceptos, indicador, adicional}
                                                    : QStringList{adicional, indicador, conceptos};
        // Revision 0 gives a test flag of 0 and revision 3 gives 1, while the model is 300 in both
        // cases.
        EXPECT_EQ(c.llamar("E", 0, false), esperado + QStringList{"Mostrar(E,300,0)"});
        EXPECT_EQ(c.llamar("C", 3, false), esperado + QStringList{"Mostrar(C,300,1)"});
        // The component works on its own copy of the concepts.
        c.llamar("C", 0, true);
        EXPECT_EQ(g.colConceptos->count(), 7);
    }
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(Escritos, AFailingStepIsReportedUnderTheLettersTitleAndTheLetterStillOpens) {
    for (const CasoEscrito& c : kEscritos) {
        SCOPED_TRACE(c.nombre);
        // With no concepts loaded, only the indicator and Mostrar calls reach the component. The
        // two concept steps each produce a prompt, which is why two messages are expected.
        VarGlobal g; // no concepts were ever loaded
        FakePrompts prompts;
        // The message texts are not checked here, so unexpected prompts are allowed; only their
        // count, titles and style are asserted.
        prompts.allowUnexpected(true);
        const QStringList llamadas = c.llamar("C", 0, false);
        EXPECT_EQ(llamadas, (QStringList{"booIndicador=1", "Mostrar(C,300,0)"}));
        ASSERT_EQ(prompts.messageCount(), 2);
        for (const auto& caja : prompts.calls()) {
            EXPECT_EQ(caja.title, QString::fromUtf8(c.titulo));
            EXPECT_EQ(caja.style, Msg::Information);
        }
    }
}

// The setters are called in a fixed order that differs from the argument order. For example, the
// seventh argument goes to AsignarCPO, the third call. A single bool is shared by reference, so
// each recorded flag alternates starting from false.
TEST(Escritos, AsignarDatosDAPassesTheTwelveValuesInOrderWithTheCallersFlag) {
    FakePrompts prompts;
    Grabador<ImpresoRecurso> componente;
    bool flag = false;
    AsignarDatosDA(componente, "12345678Z", "GARCIA PEREZ, ANA", "CL MAYOR", "7", "3", "VENZARO", "20001",
                   "VENZARO (PROV)", "943000000", "ana@example.org", "B", "IZDA", flag);
    EXPECT_EQ(
        componente.llamadas,
        (QStringList{"AsignarNIF(0)=12345678Z", "AsignarNombre(1)=GARCIA PEREZ, ANA", "AsignarCPO(0)=20001",
                     "AsignarDomicilio(1)=CL MAYOR", "AsignarMunicipio(0)=VENZARO", "AsignarNumero(1)=7",
                     "AsignarPiso(0)=3", "AsignarProvincia(1)=VENZARO (PROV)", "AsignarTelefono(0)=943000000",
                     "AsignarEmail(1)=ana@example.org", "AsignarEscalera(0)=B", "AsignarPuerta(1)=IZDA"}));
    // The recorder flips the flag twelve times, an even number, so it ends up false again.
    EXPECT_FALSE(flag); // twelve changes by the recorder bring it back
    EXPECT_EQ(prompts.messageCount(), 0);

    // A setter that fails is reported and the others still run.
    Grabador<ImpresoRecurso> otro;
    prompts.expectMessage("valor no admitido");
    // The first setter throws on "FALLO". The remaining eleven setters must still run, and the
    // failure is reported under the title "AsignarDatosDA".
    AsignarDatosDA(otro, "FALLO", "", "", "", "", "", "", "", "", "", "", "", flag);
    EXPECT_EQ(otro.llamadas.size(), 12);
    EXPECT_EQ(prompts.last().title, QStringLiteral("AsignarDatosDA"));
}
