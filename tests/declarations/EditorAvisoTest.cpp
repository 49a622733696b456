// The later-period notice: which return follows which, and when the editor
// tells the user that the next return has already compensated an amount
// this one no longer carries forward.
#include "EntornoEditor.h"

#include "core/RuntimeError.h"
#include "declarations/SucesionPeriodos.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The period list that SucesionPeriodos uses to order periods, taken from the editor's globals. It
// is dereferenced, so the environment must hold "INI_PER".
const Collection& iniPer(const EntornoEditor& e) {
    return *e.globales->colListas->object<Collection>(QStringLiteral("INI_PER"));
}

// Each case gives a model and period of 2006 and the return expected next. Quarter "3" of 300 goes
// to annual 390 "0" of the same year, and 390 "0" goes to 390 of 2007. Month "D" of 320 gets an
// empty period because no month follows it.
TEST(SucesionPeriodos, LaDeclaracionSiguiente) {
    EntornoEditor e;
    const struct {
        const char *modelo, *periodo;
        const char *siguienteModelo, *siguientePeriodo;
        int siguienteEjercicio;
    } casos[] = {
        {"320", "N", "390", "0", 2006}, {"330", "N", "390", "0", 2006}, {"320", "E", "320", "F", 2006},
        {"330", "S", "330", "O", 2006}, {"331", "D", "390", "0", 2006}, {"331", "A", "331", "Y", 2006},
        {"300", "3", "390", "0", 2006}, {"310", "3", "391", "0", 2006}, {"300", "1", "300", "2", 2006},
        {"310", "2", "310", "3", 2006}, {"390", "0", "390", "0", 2007}, {"391", "0", "391", "0", 2007},
        {"320", "D", "320", "", 2006},
    };
    for (const auto& c : casos) {
        // Names the model and period in any failure inside the loop.
        SCOPED_TRACE(::testing::Message() << c.modelo << " " << c.periodo);
        const auto s = SucesionPeriodos::clavePosterior(QLatin1String(c.modelo), 2006,
                                                        QLatin1String(c.periodo), iniPer(e));
        EXPECT_EQ(s.strModelo, QLatin1String(c.siguienteModelo));
        EXPECT_EQ(s.strPeriodo, QLatin1String(c.siguientePeriodo));
        EXPECT_EQ(s.lngEjercicio, c.siguienteEjercicio);
    }
    // A month follows a month, never the quarter that starts with it.
    EXPECT_EQ(SucesionPeriodos::strMesPosterior(QStringLiteral("M"), iniPer(e)), QStringLiteral("A"));
    // A month code that is not in the list throws instead of returning an empty period.
    EXPECT_THROW(SucesionPeriodos::strMesPosterior(QStringLiteral("X"), iniPer(e)), RuntimeError);
}

// One opening of a return: its key, the page's edits, and the next return that may already be
// stored.
struct CasoAviso {
    const char* nombre;
    const char *modelo, *periodo;
    int ejercicio;
    const char* tipoAlCargar;           // the stored result type
    const char *objeto, *campo, *valor; // what the page leaves in the return
    const char *campo2, *valor2;        // a second field, or nullptr
    const char* tabla;                  // where the next return keeps its compensated amount
    const char *sigModelo, *sigPeriodo; // the next return stored (nullptr: none)
    int sigEjercicio;
    const char *columna, *importe;
    bool aviso;
};
// Lets gtest print a case by its name and key instead of as raw bytes.
void PrintTo(const CasoAviso& c, std::ostream* os) {
    *os << c.nombre << " (" << c.modelo << " " << c.ejercicio << " " << c.periodo << ")";
}

const char* const kNif = "12345678Z";

// Each case after Trimestre changes one thing and loses the notice. SigueCompensando leaves 10 to
// compensate, NoCompensabaAlAbrir was loaded as type "I", SiguienteSinImporte stores 0 in the next
// return, and SinSiguiente stores no next return. For 331 the page writes RES_DEV and RES_COMP,
// and RES_DEV "5" gives the notice while "0" does not.
const CasoAviso kAvisos[] = {
    {"Trimestre", "300", "2", 2006, "C", "DEC_300", "COMPENSAR", "0", nullptr, nullptr, "DECLARACIONES",
     "300", "3", 2006, "CUOTA_COMP", "100", true},
    {"SigueCompensando", "300", "2", 2006, "C", "DEC_300", "COMPENSAR", "10", nullptr, nullptr,
     "DECLARACIONES", "300", "3", 2006, "CUOTA_COMP", "100", false},
    {"NoCompensabaAlAbrir", "300", "2", 2006, "I", "DEC_300", "COMPENSAR", "0", nullptr, nullptr,
     "DECLARACIONES", "300", "3", 2006, "CUOTA_COMP", "100", false},
    {"SiguienteSinImporte", "300", "2", 2006, "C", "DEC_300", "COMPENSAR", "0", nullptr, nullptr,
     "DECLARACIONES", "300", "3", 2006, "CUOTA_COMP", "0", false},
    {"SinSiguiente", "300", "2", 2006, "C", "DEC_300", "COMPENSAR", "0", nullptr, nullptr, "DECLARACIONES",
     nullptr, nullptr, 0, nullptr, nullptr, false},
    {"TercerTrimestreAlResumen", "300", "3", 2006, "C", "DEC_300", "COMPENSAR", "0", nullptr, nullptr,
     "DEC_390", "390", "0", 2006, "CTA_COMP", "5", true},
    {"DevolucionDel331", "331", "E", 2006, "C", "DEC_331", "RES_DEV", "5", "RES_COMP", "10", "DECLARACIONES",
     "331", "F", 2006, "CUOTA_COMP", "7", true},
    {"331SigueCompensando", "331", "E", 2006, "C", "DEC_331", "RES_DEV", "0", "RES_COMP", "10",
     "DECLARACIONES", "331", "F", 2006, "CUOTA_COMP", "7", false},
    {"AnualAlAnoSiguiente", "390", "0", 2006, "C", "DEC_390", "A_COMP", "0", nullptr, nullptr, "DEC_390",
     "390", "0", 2007, "CTA_COMP", "1", true},
    {"SimplificadoAlResumen", "310", "3", 2006, "C", "DEC_310", "RES_COMPENSAR", "0", nullptr, nullptr,
     "DEC_391", "391", "0", 2006, "CUOTA_COMP_EJ_AN_ANT", "3", true},
    {"Anual391", "391", "0", 2005, "C", "DEC_391", "A_COMPENSAR", "0", nullptr, nullptr, "DEC_391", "391",
     "0", 2006, "CUOTA_COMP_EJ_AN_ANT", "3", true},
    // A month with no month after it in the list: no next return is looked for under a period.
    {"UltimoMesSinSiguiente", "320", "D", 2006, "C", "DEC_300", "COMPENSAR", "0", nullptr, nullptr,
     "DECLARACIONES", nullptr, nullptr, 0, nullptr, nullptr, false},
};

class Aviso : public ::testing::TestWithParam<CasoAviso> {};

// The notice after the page that took the amount away, and never again in
// the same opening of the editor.
TEST_P(Aviso, TrasLaPaginaYUnaSolaVez) {
    const CasoAviso& c = GetParam();
    EntornoEditor e;
    // Stores the next return only when the case names one. The table and column go into the text,
    // and the key and amount are bound as values, with the year written as text.
    if (c.sigModelo)
        e.usuario->exec(QStringLiteral("INSERT INTO %1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, %2) "
                                       "VALUES (?, ?, ?, ?, 1, ?)")
                            .arg(QLatin1String(c.tabla), QLatin1String(c.columna)),
                        {Value(QLatin1String(kNif)), Value(QLatin1String(c.sigModelo)),
                         Value(QString::number(c.sigEjercicio)), Value(QLatin1String(c.sigPeriodo)),
                         Value(QLatin1String(c.importe))});
    const DataSetPtr d = e.declaracion(QLatin1String(c.modelo), QLatin1String(c.periodo), c.ejercicio);
    // Sets the stored result type before the editor opens, because it counts as the type the
    // return had when loaded.
    e.poner(d, QStringLiteral("CABECERA"), QStringLiteral("TIPO_RDO"), Value(QLatin1String(c.tipoAlCargar)));
    F_DECLARACION* f = e.abrir(d);
    // For 310 and 391 the chain starts at step 13, and for the rest at step 3.
    const int paso = c.modelo == QLatin1String("310") || c.modelo == QLatin1String("391") ? 13 : 3;
    // The page writes the case's fields into its own working copy and is accepted, so the editor
    // takes those values.
    e.guion.pasos.push_back({Cierre::Aceptar, [&](PaginaFalsa& p) {
                                 e.poner(p.colDatos, QLatin1String(c.objeto), QLatin1String(c.campo),
                                         Value(QLatin1String(c.valor)));
                                 if (c.campo2)
                                     e.poner(p.colDatos, QLatin1String(c.objeto), QLatin1String(c.campo2),
                                             Value(QLatin1String(c.valor2)));
                             }});
    // The expected text is given before the click that should raise the notice.
    if (c.aviso) e.prompts.expectMessage(QStringLiteral("Una declaración posterior ya ha compensado"));
    f->Cmd_Click(paso);
    // Checks for exactly one message, or none, so an extra prompt fails the test.
    EXPECT_EQ(e.prompts.messageCount(), c.aviso ? 1 : 0);
    if (c.aviso) {
        EXPECT_EQ(e.prompts.last().title, QStringLiteral("AVISO"));
        EXPECT_EQ(e.prompts.last().style, Msg::Information);
    }
    // A second visit to the same editor is cancelled, and the count stays the same. This shows the
    // notice comes only once per opening.
    e.guion.pasos.push_back({Cierre::Cancelar});
    f->Cmd_Click(paso);
    EXPECT_EQ(e.prompts.messageCount(), c.aviso ? 1 : 0);
}

// Each case's nombre becomes its test name.
INSTANTIATE_TEST_SUITE_P(Casos, Aviso, ::testing::ValuesIn(kAvisos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The declarant's NIF reaches the query as a value, quote and all; the
// latest sequence of the next return counts; the notice speaks Basque.
TEST(AvisoConsulta, NifConComillaUltimaSecuenciaYEuskera) {
    EntornoEditor e;
    // The apostrophe shows that the NIF reaches the query as a bound value.
    const QString nif = QStringLiteral("O'BRIEN1");
    // Quarter 2 has sequence 1 with 100 and sequence 2 with 0. Only the latest sequence counts, so
    // opening quarter 1 finds nothing compensated.
    for (const auto& [secuencia, importe] : {std::pair{1, "100"}, std::pair{2, "0"}})
        e.usuario->exec(
            QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                           "CUOTA_COMP) VALUES (?, '300', '2006', '2', ?, ?)"),
            {Value(nif), Value(secuencia), Value(QLatin1String(importe))});
    // Quarter 3 compensated 50, so opening quarter 2 must give the notice.
    e.usuario->exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                       "CUOTA_COMP) VALUES (?, '300', '2006', '3', 1, '50')"),
        {Value(nif)});
    // Opens model 300 for the given period as result type "C" with the quoted NIF. The page is
    // then cancelled at step 3, leaving zero to compensate.
    auto abrirYCompensarCero = [&](const QString& periodo, const QString& idioma) {
        const DataSetPtr d = e.declaracion(QStringLiteral("300"), periodo);
        // Overrides the declarant's NIF so the query searches for the quoted one.
        e.poner(d, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), Value(nif));
        e.poner(d, QStringLiteral("CABECERA"), QStringLiteral("TIPO_RDO"), Value(QStringLiteral("C")));
        F_DECLARACION* f = e.abrir(d, idioma);
        e.guion.pasos.push_back({Cierre::Cancelar});
        f->Cmd_Click(3);
    };
    // Quarter 1: quarter 2's latest sequence compensated nothing.
    abrirYCompensarCero(QStringLiteral("1"), QStringLiteral("C"));
    EXPECT_EQ(e.prompts.messageCount(), 0);
    // Quarter 2: quarter 3 compensated 50; a cancelled page is enough to check.
    e.prompts.expectMessage(QStringLiteral("Geroagoko aitorpen batek"));
    // Language "E" should give the Basque text checked above.
    abrirYCompensarCero(QStringLiteral("2"), QStringLiteral("E"));
    // In Basque the notice's title is "OHARRA" instead of "AVISO".
    EXPECT_EQ(e.prompts.last().title, QStringLiteral("OHARRA"));
}

} // namespace
