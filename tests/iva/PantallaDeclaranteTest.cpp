// The declarant screen "F_DECLARANTE": the tax-situation texts and the
// validation of a declarant.
#include "ApoyoIVA.h"

#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
// Object name used for every field read or written in this file; the screen's fields all live on
// "DECLARANTE".
const QString D = QStringLiteral("DECLARANTE");
const QString PANTALLA = QStringLiteral("F_DECLARANTE");
// The four situation flags. `elegirSituacion` writes all of them, so at most one is left at "S".
const char* const kSituaciones[] = {"SIT_TRIB_GE", "SIT_TRIB_EXP", "SIT_TRIB_RES", "SIT_TRIB_SIMP"};

// Reads one text column of LISTA_ERRORES for an error code through a parameterised query. The
// column name is pasted into the SQL text, so callers pass literal column names such as "TXT_CAS"
// or "TXT_EUS".
QString textoError(EntornoIVA& e, int codigo, const char* columna) {
    return e.bd()
        .scalar(QStringLiteral("SELECT %1 FROM LISTA_ERRORES WHERE CODIGO = ?").arg(QLatin1String(columna)),
                {Value(codigo)})
        .toText();
}

// Sets the flag whose name matches to "S" and every other one to "". Passing "" matches no name,
// so all four are cleared.
void elegirSituacion(EntornoIVA& e, DataSet& datos, const char* situacion) {
    for (const char* s : kSituaciones)
        e.poner(datos, D, QLatin1String(s),
                Value(QString::fromLatin1(qstrcmp(s, situacion) == 0 ? "S" : "")));
}

TEST(PantallaDeclarante, TextosDeLaSituacionTributariaEnLosDosIdiomas) {
    EntornoIVA e;
    // Each case pairs a flag with the Spanish ("CAS") and Basque ("EUS") texts the calculation
    // must write for it.
    const std::tuple<const char*, QString, QString> casos[] = {
        {"SIT_TRIB_GE", QStringLiteral("GRAN EMPRESA"), QStringLiteral("ENPRESA HANDIA")},
        {"SIT_TRIB_EXP", QStringLiteral("EXPORTADOR Y OTROS OPERADORES ECONÓMICOS"),
         QStringLiteral("ESPORTATZAILEA ETA BESTE OPERADORE EKONOMIKOAK")},
        {"SIT_TRIB_RES", QStringLiteral("RÉGIMEN GENERAL"), QStringLiteral("ARAUBIDE OROKORRA")},
        {"SIT_TRIB_SIMP", QStringLiteral("RÉGIMEN SIMPLIFICADO"), QStringLiteral("ARAUBIDE ERRAZTUA")},
    };
    // One data set serves every case. Each call to `elegirSituacion` clears the previous case's
    // flag, so only the current situation is set before each calculation.
    auto datos = e.declaranteValido();
    for (const auto& [situacion, cas, eus] : casos) {
        elegirSituacion(e, *datos, situacion);
        e.iva().CalcularPantalla(*datos, PANTALLA);
        EXPECT_EQ(e.texto(*datos, D, "SIT_TRIB_CAS"), cas) << situacion;
        EXPECT_EQ(e.texto(*datos, D, "SIT_TRIB_EUS"), eus) << situacion;
        // The declarant list tells the simplified regime by this word in capitals.
        EXPECT_EQ(cas.contains("SIMPLIFICADO"), qstrcmp(situacion, "SIT_TRIB_SIMP") == 0) << situacion;
    }
    // Without a situation chosen the texts stay as they are.
    elegirSituacion(e, *datos, "");
    // The last case of the loop was "SIT_TRIB_SIMP", so the simplified-regime text left from it
    // must survive a calculation with no flag set.
    e.iva().CalcularPantalla(*datos, PANTALLA);
    EXPECT_EQ(e.texto(*datos, D, "SIT_TRIB_CAS"), "RÉGIMEN SIMPLIFICADO");
}

TEST(PantallaDeclarante, ElCalculoSoloEscribeLosCamposCalculados) {
    EntornoIVA e;
    auto datos = e.declaranteValido();
    // A text no situation produces. The declarant from `declaranteValido` carries a situation
    // flag, so the calculation has to overwrite this.
    e.poner(*datos, D, "SIT_TRIB_CAS", Value("otro texto"));
    // Snapshot taken before the calculation, so the comparison below sees only what
    // `CalcularPantalla` changed.
    auto antes = datos->copy();
    e.iva().CalcularPantalla(*datos, PANTALLA);
    QStringList cambiados;
    // Every field the dictionary lists for "DECLARANTE" is compared. The changed ones are
    // collected in that list's order, which is the order the expected list follows.
    for (const QString& f : e.objetos().lstNombresCampos(D))
        if (!(e.valor(*datos, D, f) == e.valor(*antes, D, f))) cambiados << f;
    EXPECT_EQ(cambiados, QStringList({"SIT_TRIB_CAS", "SIT_TRIB_EUS"}));
}

// One validation case: field changes applied over a valid declarant, and the findings expected in
// the format `hallazgos` produces.
struct CasoValidacion {
    const char* descripcion;
    std::vector<std::pair<const char*, const char*>> cambios;
    QStringList esperado; // hallazgos(): "code:object.field:E|A"
};

TEST(PantallaDeclarante, Validaciones) {
    // "E" findings block and "A" findings only warn. For example, "dos situaciones" sets
    // "SIT_TRIB_GE" on top of the flag the valid declarant already has. Code 9 is then reported on
    // "SIT_TRIB_GE", the same as when no flag is set.
    const CasoValidacion casos[] = {
        {"válido", {}, {}},
        {"sin nombre", {{"NOMBRE", ""}}, {"3:DECLARANTE.NOMBRE:E"}},
        {"NIF con letra equivocada", {{"NIF", "12345678A"}}, {"2:DECLARANTE.NIF:E"}},
        {"NIF vacío (nueve ceros)", {{"NIF", "000000000"}}, {"1:DECLARANTE.NIF:E"}},
        {"NIF vacío", {{"NIF", ""}}, {"1:DECLARANTE.NIF:E"}},
        {"sin vía", {{"VIA", ""}}, {"11:DECLARANTE.VIA:A"}},
        {"sin teléfono", {{"TFNO", ""}}, {"12:DECLARANTE.TFNO:A"}},
        {"sin situación", {{"SIT_TRIB_RES", ""}}, {"9:DECLARANTE.SIT_TRIB_GE:E"}},
        {"dos situaciones", {{"SIT_TRIB_GE", "S"}}, {"9:DECLARANTE.SIT_TRIB_GE:E"}},
        {"siglas", {{"SIGLAS", "XX"}}, {"4:DECLARANTE.SIGLAS:E"}},
        {"provincia por nombre en minúsculas", {{"PROVINCIA", " venzaro "}}, {}},
        {"provincia por código", {{"PROVINCIA", "20"}}, {}},
        {"provincia desconocida", {{"PROVINCIA", "NARNIA"}}, {"5:DECLARANTE.PROVINCIA:E"}},
        {"código postal corto", {{"COD_POS", "4800"}}, {"8:DECLARANTE.COD_POS:E"}},
        {"código postal de otra provincia", {{"COD_POS", "48001"}}, {"508:DECLARANTE.COD_POS:A"}},
        {"sección desconocida", {{"ACT_CL", "9"}}, {"6:DECLARANTE.ACT_CL:E"}},
        {"epígrafe de otra sección", {{"ACT_EPI", "73110"}}, {"7:DECLARANTE.ACT_EPI:E"}},
        {"epígrafe de la sección 2", {{"ACT_CL", "2"}, {"ACT_EPI", "7311"}}, {}},
        {"sección con epígrafe vacío", {{"ACT_EPI", ""}}, {"7:DECLARANTE.ACT_EPI:E"}},
        {"sección 0 sin descripción", {{"ACT_CL", "0"}, {"ACT_EPI", "000000"}}, {"511:DECLARANTE.ACT_DES:E"}},
        {"sección 0 con descripción",
         {{"ACT_CL", "0"}, {"ACT_EPI", "000000"}, {"ACT_DES", "Venta ambulante"}},
         {}},
        {"sin actividad", {{"ACT_CL", ""}, {"ACT_EPI", ""}}, {"512:DECLARANTE.ACT_CL:A"}},
        {"simplificado con epígrafe admitido", {{"SIT_TRIB_RES", ""}, {"SIT_TRIB_SIMP", "S"}}, {}},
        {"simplificado con epígrafe no admitido",
         {{"SIT_TRIB_RES", ""}, {"SIT_TRIB_SIMP", "S"}, {"ACT_EPI", "65310"}},
         {"14:DECLARANTE.ACT_EPI:E"}},
        {"cuenta vacía", {{"CODENT", ""}, {"CODSUC", ""}, {"DIGCON", ""}, {"NUMCTA", ""}}, {}},
        {"cuenta a medias", {{"NUMCTA", ""}}, {"10:DECLARANTE.CODENT:E"}},
        {"cuenta con letras", {{"CODSUC", "04A8"}}, {"10:DECLARANTE.CODENT:E"}},
        {"dígitos de control", {{"DIGCON", "54"}}, {"10:DECLARANTE.DIGCON:E"}},
        {"varios a la vez",
         {{"NOMBRE", ""}, {"COD_POS", "48001"}, {"NIF", "1"}},
         {"2:DECLARANTE.NIF:E", "3:DECLARANTE.NOMBRE:E", "508:DECLARANTE.COD_POS:A"}},
    };
    EntornoIVA e;
    for (const CasoValidacion& c : casos) {
        // A fresh valid declarant for each case, so one case's changes never reach the next.
        auto datos = e.declaranteValido();
        for (const auto& [campo, valor] : c.cambios)
            e.poner(*datos, D, QLatin1String(campo), Value(QString::fromUtf8(valor)));
        ListaErrores lista;
        // `nullptr` as the last argument: no extra rows are handed to the validation.
        const bool valido = e.iva().booValidarPantalla(*datos, lista, PANTALLA, nullptr);
        EXPECT_EQ(hallazgos(lista), c.esperado) << c.descripcion;
        // True exactly when nothing blocks; False always comes with a blocking error.
        EXPECT_EQ(valido, lista.objPrimerError() == nullptr) << c.descripcion;
    }
}

// A wrong NIF letter gives blocking error 2, and a postal code of another province gives warning
// 508. Both must keep the offending value and the texts of the error list.
TEST(PantallaDeclarante, CadaHallazgoLlevaValorYTextoDeLaListaDeErrores) {
    EntornoIVA e;
    auto datos = e.declaranteValido();
    e.poner(*datos, D, "NIF", Value("12345678A"));
    e.poner(*datos, D, "COD_POS", Value("48001"));
    ListaErrores lista;
    EXPECT_FALSE(e.iva().booValidarPantalla(*datos, lista, PANTALLA, nullptr));

    // The NIF finding is the only blocking one here, so it is the first error.
    ErrorValidacionPtr error = lista.objPrimerError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->objCampo->strValor, "12345678A");
    QString campo;
    // `strMsgBox` returns the message in the language given ("C" or "E") and fills `campo` with
    // the field the finding points at.
    const QString cas = error->strMsgBox(e.errores(), "C", campo);
    EXPECT_EQ(campo, "NIF");
    // Only the prefix is compared, since the message may carry more after the list's own text.
    EXPECT_TRUE(cas.startsWith(textoError(e, 2, "TXT_CAS"))) << qPrintable(cas);
    const QString eus = error->strMsgBox(e.errores(), "E", campo);
    EXPECT_TRUE(eus.startsWith(textoError(e, 2, "TXT_EUS"))) << qPrintable(eus);
    EXPECT_NE(cas, eus);

    // The postal-code warning (508) is kept apart from the errors and is reached through
    // `objPrimerAviso`.
    ErrorValidacionPtr aviso = lista.objPrimerAviso();
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->strMsgBox(e.errores(), "C", campo)
                    .startsWith("El código postal no corresponde a la provincia."));
    EXPECT_TRUE(
        aviso->strMsgBox(e.errores(), "E", campo).startsWith("Posta-kodea ez dator bat probintziarekin."));
}

TEST(PantallaDeclarante, SinValidadorDeNifLaValidacionFallaEnVezDeAceptar) {
    // The environment is built with `nullptr` in the place of the NIF validator. Validation must
    // then throw `RuntimeError` rather than return true.
    EntornoIVA e(registroEstandar(), nullptr);
    auto datos = e.declaranteValido();
    ListaErrores lista;
    EXPECT_THROW(e.iva().booValidarPantalla(*datos, lista, PANTALLA, nullptr), RuntimeError);
}
} // namespace
