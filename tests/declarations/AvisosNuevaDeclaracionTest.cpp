// The carry-forward question and the complementary-return notice of a new
// return, over returns stored in the user database of a started program.
#include "declarations/AvisosNuevaDeclaracion.h"
#include "../declarants/Entorno.h"
#include "DatosDeclaracion.h"

#include "core/Database.h"
#include "support/FakePrompts.h"

#include <gtest/gtest.h>

using namespace AvisosNuevaDeclaracion;

namespace {

// Every stored return in these tests is keyed to this one declarant; only the quoted-text lookup
// further down uses another NIF.
const QString kNif = QStringLiteral("12345678Z");

// Dereferences the "INI_PER" entry of the global list collection without a check, so it can only
// be called while a Programa is alive.
const Collection& iniPer() {
    return *varGlobal().colListas->object<Collection>(QStringLiteral("INI_PER"));
}

// A stored return: its row of DECLARACIONES (with its destination, "-" when
// not filed) and its model table's row with the amount to compensate.
void Guardar(Programa& p, const QString& modelo, int ejercicio, const QString& periodo, int secuencia,
             const QString& compensar, const QString& destino = QStringLiteral("-"),
             const QString& tipo = QString(), const QString& resultado = QStringLiteral("0")) {
    // The five key columns shared by the DECLARACIONES row and the model table's row: the year
    // goes in as text, the sequence as a number.
    const std::vector<Value> clave = {Value(kNif), Value(modelo), Value(QString::number(ejercicio)),
                                      Value(periodo), Value(secuencia)};
    // Copied so the destination can be appended without changing the key that the model row
    // reuses.
    std::vector<Value> d = clave;
    d.push_back(Value(destino));
    p.usuario().exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                       "DESTINO) VALUES (?, ?, ?, ?, ?, ?)"),
        d);
    std::vector<Value> m = clave;
    // For 390 the row also carries the result type and result; A_ING takes the result only when
    // the type is "I", so ("I", "1234.5") stores A_ING 1234.5 and ("D", "9") stores A_ING 0.
    if (modelo == QLatin1String("390")) {
        // A result to pay is the amount to pay too.
        m.insert(m.end(), {Value(compensar), Value(tipo), Value(resultado),
                           Value(tipo == QLatin1String("I") ? resultado : QStringLiteral("0"))});
        p.usuario().exec(
            QStringLiteral("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                           "A_COMP, TIPO_RES, RES, A_ING) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            m);
    } else if (modelo == QLatin1String("331")) {
        // A 331 keeps its amount in RES_COMP.
        m.push_back(Value(compensar));
        p.usuario().exec(
            QStringLiteral("INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                           "RES_COMP) VALUES (?, ?, ?, ?, ?, ?)"),
            m);
    } else {
        // Every other model lands in DEC_300, including the 330 stored by the compensation test.
        m.push_back(Value(compensar));
        p.usuario().exec(
            QStringLiteral("INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                           "COMPENSAR) VALUES (?, ?, ?, ?, ?, ?)"),
            m);
    }
}

} // namespace

// DatosAnteriores is always asked about 2007 here, so a first period points back to 2006 and later
// periods stay in 2007.
TEST(AvisosNuevaDeclaracion, DatosAnterioresYMesAnterior) {
    Programa p;
    struct Caso {
        const char *modelo, *periodo, *anteriorEntrada;
        const char* modeloAnt;
        int ejercicioAnt;
        const char *periodoAnt, *objeto, *campo;
        bool seguir;
    };
    // Each row gives the model, the period and the entry it came from, then the expected previous
    // model, year, period, destination object and field, and booSeguir. For example, 300 period 3
    // gives 300 of 2007 period 2, while 300 period 1 gives the annual 390 of 2006 period 0. A 330
    // of "A" with no entry gives 330 "M" with booSeguir set; entered from 330, it gives 331 "M"
    // and stops. Model 999 and 300 period 0 give all-empty fields.
    const Caso casos[] = {
        {"300", "1", "", "390", 2006, "0", "DECLARACION", "CUOTA_COMP", false},
        {"300", "3", "", "300", 2007, "2", "DECLARACION", "CUOTA_COMP", false},
        {"310", "1", "", "391", 2006, "0", "DEC_310", "CUOTA_COMPENSAR", false},
        {"310", "4", "", "310", 2007, "3", "DEC_310", "CUOTA_COMPENSAR", false},
        {"320", "E", "", "390", 2006, "0", "DECLARACION", "CUOTA_COMP", false},
        {"320", "M", "", "320", 2007, "F", "DECLARACION", "CUOTA_COMP", false},
        {"330", "E", "", "390", 2006, "0", "DECLARACION", "CUOTA_COMP", false},
        {"331", "E", "", "390", 2006, "0", "DECLARACION", "CUOTA_COMP", false},
        {"330", "A", "", "330", 2007, "M", "DECLARACION", "CUOTA_COMP", true},
        {"330", "A", "330", "331", 2007, "M", "DECLARACION", "CUOTA_COMP", false},
        {"331", "D", "", "331", 2007, "N", "DECLARACION", "CUOTA_COMP", true},
        {"331", "D", "331", "330", 2007, "N", "DECLARACION", "CUOTA_COMP", false},
        {"390", "0", "", "390", 2006, "0", "DEC_390", "CTA_COMP", false},
        {"391", "0", "", "391", 2006, "0", "DEC_391", "CUOTA_COMP_EJ_AN_ANT", false},
        {"300", "0", "", "", 0, "", "", "", false},
        {"999", "1", "", "", 0, "", "", "", false},
    };
    for (const Caso& c : casos) {
        const Anterior a = DatosAnteriores(c.modelo, 2007, c.periodo, c.anteriorEntrada, iniPer());
        // Names the failing row, for example "330/A/330".
        const QString caso = QStringLiteral("%1/%2/%3").arg(c.modelo, c.periodo, c.anteriorEntrada);
        EXPECT_EQ(a.strModeloAnterior, QLatin1String(c.modeloAnt)) << caso.toStdString();
        EXPECT_EQ(a.lngEjercicioAnterior, c.ejercicioAnt) << caso.toStdString();
        EXPECT_EQ(a.strPeriodoAnterior, QLatin1String(c.periodoAnt)) << caso.toStdString();
        EXPECT_EQ(a.strObjetoDestino, QLatin1String(c.objeto)) << caso.toStdString();
        EXPECT_EQ(a.strCampoDestino, QLatin1String(c.campo)) << caso.toStdString();
        EXPECT_EQ(a.booSeguir, c.seguir) << caso.toStdString();
    }
    // The month before; a quarter never comes back, the first month has none.
    const std::pair<const char*, const char*> meses[] = {
        {"E", ""}, {"F", "E"}, {"D", "N"}, {"2", "M"}, {"1", ""}};
    // For example, "F" gives "E" and "2" gives "M".
    for (const auto& [periodo, anterior] : meses)
        EXPECT_EQ(strMesAnterior(periodo, iniPer()), QLatin1String(anterior)) << periodo;
}

TEST(AvisosNuevaDeclaracion, ImporteDelUltimoDeLaClave) {
    Programa p;
    // The write connection, which holds the returns that Guardar stores.
    ConexionBD& bd = *varGlobal().objBDEscritura;
    // The highest sequence number decides, even against a larger earlier amount.
    Guardar(p, "300", 2007, "1", 1, "900.00");
    // Same key as the previous line with sequence 2, so 123.45 must come back and not 900.00.
    Guardar(p, "300", 2007, "1", 2, "123.45");
    Currency c;
    EXPECT_TRUE(booImporteACompensar(bd, kNif, "300", 2007, "1", c));
    EXPECT_EQ(c, Currency::fromPlainText("123.45"));
    // Nothing to carry: zero, negative, empty, not a number, no return at all.
    const std::pair<const char*, const char*> nada[] = {{"2", "0"}, {"3", "-5"}, {"4", ""}};
    // Each empty case gets its own period so the rows do not collide.
    for (const auto& [periodo, importe] : nada) {
        Guardar(p, "300", 2007, periodo, 1, importe);
        // Starts at 7 to show that a false answer leaves the caller's amount untouched.
        Currency n = Currency::fromPlainText("7");
        EXPECT_FALSE(booImporteACompensar(bd, kNif, "300", 2007, periodo, n)) << periodo;
        EXPECT_EQ(n, Currency::fromPlainText("7")) << periodo;
    }
    // Period 4, stored empty above, now holds text that is not a number.
    p.usuario().exec(QStringLiteral("UPDATE DEC_300 SET COMPENSAR = 'abc' WHERE PERIODO = '4'"));
    EXPECT_FALSE(booImporteACompensar(bd, kNif, "300", 2007, "4", c));
    // No 300 return of 2006 was ever stored.
    EXPECT_FALSE(booImporteACompensar(bd, kNif, "300", 2006, "1", c));
    // A NIF made of a quote and SQL text must match no row, even though the 2007 period 1 return
    // of kNif exists.
    EXPECT_FALSE(booImporteACompensar(bd, QStringLiteral("' OR 1=1 --"), "300", 2007, "1", c));
    // A query that fails counts as no previous return, silently (the reference
    // database has no returns).
    FakePrompts prompts;
    // The FakePrompts is created first so that any message raised by the failing query would be
    // counted.
    EXPECT_FALSE(booImporteACompensar(*varGlobal().objBDLectura, kNif, "300", 2007, "1", c));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(AvisosNuevaDeclaracion, CompensarPreguntaUnaVezYEscribeAlSi) {
    Programa p;
    // The 390 of 2006 feeds the 300 period 1 cases; the 331 and the zero 330 of "M" feed the 330
    // "A" case.
    Guardar(p, "390", 2006, "0", 1, "1234.5");
    Guardar(p, "331", 2007, "M", 1, "50");
    Guardar(p, "330", 2007, "M", 1, "0");
    struct Caso {
        const char *modelo, *periodo, *objeto, *campo, *pregunta;
        int respuesta;
        const char* esperado;
    };
    // Each row gives the text the question must contain, the answer given and the field value
    // expected afterwards. A Yes writes the stored amount in plain form ("1234.5"), which the
    // question shows as "1.234,50"; a No leaves "0".
    const Caso casos[] = {
        {"300", "1", "DECLARACION", "CUOTA_COMP",
         "anual del ejercicio anterior tiene una cantidad a compensar de 1.234,50 euros.", Msg::Yes,
         "1234.5"},
        {"300", "1", "DECLARACION", "CUOTA_COMP", "1.234,50", Msg::No, "0"},
        // 330 finds nothing in its own model, then the sibling 331 of the month before.
        {"330", "A", "DECLARACION", "CUOTA_COMP",
         "periodo anterior tiene una cantidad a compensar de 50,00 euros.", Msg::Yes, "50"},
    };
    for (const Caso& c : casos) {
        FakePrompts prompts;
        // A fresh data set per case, so a value written after a Yes does not carry into the next
        // case.
        const DataSetPtr datos = NuevoConjunto(Declarante(kNif));
        prompts.expectMessage(QLatin1String(c.pregunta), c.respuesta);
        CompensarPeriodoAnterior(*datos, c.modelo, 2007, c.periodo, QStringLiteral("C"));
        // Exactly one question per case, even for 330, which looks in two models.
        ASSERT_EQ(prompts.messageCount(), 1) << c.modelo;
        EXPECT_EQ(prompts.last().title, QStringLiteral("Cuotas a compensar"));
        EXPECT_EQ(prompts.last().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
        EXPECT_EQ(Campo(*datos, c.objeto, c.campo), QLatin1String(c.esperado)) << c.modelo << c.respuesta;
    }
    // Nothing stored for the previous period: no question.
    FakePrompts prompts;
    const DataSetPtr datos = NuevoConjunto(Declarante(kNif));
    // The previous period is 300 period 2 of 2007, which was never stored.
    CompensarPeriodoAnterior(*datos, "300", 2007, "3", QStringLiteral("C"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(AvisosNuevaDeclaracion, AvisoDeComplementaria) {
    Programa p;
    {
        // Every earlier 390 of the year unfiled: no notice; other models never.
        FakePrompts prompts;
        // Sequence 1 has destination "-", so it counts as unfiled.
        Guardar(p, "390", 2006, "0", 1, "0", "-", "I", "100");
        AvisoAutoliquidacionComplementaria(kNif, "390", 2006, "C");
        AvisoAutoliquidacionComplementaria(kNif, "300", 2006, "C");
        EXPECT_EQ(prompts.messageCount(), 0);
    }
    {
        // The latest filed one speaks, its result as a screen amount.
        Guardar(p, "390", 2006, "0", 2, "0", "I", "I", "1234.5");
        // Sequence 3 is later but unfiled, so the notice must show 1234.5, the result of the filed
        // sequence 2.
        Guardar(p, "390", 2006, "0", 3, "0", "-", "D", "9");
        FakePrompts prompts;
        prompts.expectMessage(QStringLiteral("La declaración siguiente ya está grabada(A "
                                             "INGRESAR,(1.234,50)). Si modifica el resultado de esta "
                                             "declaración, revise también la declaración siguiente."));
        AvisoAutoliquidacionComplementaria(kNif, "390", 2006, "C");
        // The title and style come from Spanish, the "C" language.
        EXPECT_EQ(prompts.last().title, QStringLiteral("AVISO"));
        EXPECT_EQ(prompts.last().style, Msg::Information);
    }
    {
        // An empty result shows "0,00"; Basque texts.
        Guardar(p, "390", 2005, "0", 1, "0", "P", "D", "");
        FakePrompts prompts;
        prompts.expectMessage(QStringLiteral("(ITZULTZEKO,(0,00))"));
        // Language "E" switches both the text and the title to Basque.
        AvisoAutoliquidacionComplementaria(kNif, "390", 2005, "E");
        EXPECT_EQ(prompts.last().title, QStringLiteral("OHARRA"));
    }
    // A complementary return after a refund, filed: 2.400,00 to refund this
    // year (RES -2.400,00), 3.000,00 refunded to the earlier return, so it
    // paid back 600,00 (its total debt); refunded 2.400,00, it settled
    // nothing. The notice names what it settled, never the negative result
    // beside "to pay".
    struct Caso {
        const char *devueltoAntes, *paga, *idioma, *texto;
    };
    // Tracing the first row: 3000 was refunded before and 2400 is due now, so 600 was paid back
    // and the notice says "A INGRESAR" 600,00. When both are 2400, nothing was settled and the
    // notice names a zero result.
    const Caso casos[] = {{"3000", "600", "C", "(A INGRESAR,(600,00))"},
                          {"2400", "0", "C", "(RESULTADO CERO,(0,00))"},
                          {"2400", "0", "E", "(EMAITZA ZERO,(0,00))"}};
    // Each case gets its own year, 2001 to 2003, so the UPDATE below, which filters on the year
    // only, touches just that case's row.
    int ejercicio = 2000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.devueltoAntes) + c.idioma);
        ++ejercicio;
        // Filed ("P") with result type "D" and result -2400.
        Guardar(p, "390", ejercicio, "0", 1, "0", "P", "D", "-2400");
        // A_DEV is the 2400 to refund; AC_DEV_ANT is what the earlier return refunded; AC_RES_ING
        // and TOT_DT both take the amount paid back.
        p.usuario().exec(QStringLiteral("UPDATE DEC_390 SET A_DEV = '2400', AUT_COMP = 'S', AC_DEV_ANT = ?, "
                                        "AC_RES_ING = ?, TOT_DT = ? WHERE EJERCICIO = ?"),
                         {Value(QLatin1String(c.devueltoAntes)), Value(QLatin1String(c.paga)),
                          Value(QLatin1String(c.paga)), Value(QString::number(ejercicio))});
        FakePrompts prompts;
        prompts.expectMessage(QLatin1String(c.texto));
        AvisoAutoliquidacionComplementaria(kNif, "390", ejercicio, QLatin1String(c.idioma));
        // One notice per case, named by what the return settled.
        EXPECT_EQ(prompts.messageCount(), 1);
    }
}
