// Validation of one return and of a selection for filing.
#include "EntornoPresentacion.h"

#include "core/RuntimeError.h"
#include "filing/ClsPresentacion.h"
#include "forms/QARNO_MAIN.h"

#include <gtest/gtest.h>

namespace {

QString val(int n, const char* idioma = "C") {
    return QARNO_MAIN::strObtenerMensaje(QStringLiteral("VAL"), n, QLatin1String(idioma));
}

std::string textos(const Collection& c) {
    QStringList r;
    for (int i = 1; i <= c.count(); ++i)
        r << c.item(i).toText();
    return r.join(QLatin1Char('|')).toStdString();
}
std::string textos(const QStringList& l) {
    return l.join(QLatin1Char('|')).toStdString();
}

QString error(const char* codigo, const char* campo) {
    return varGlobal()
        .colListas->object<Collection>(QStringLiteral("ERRORES"))
        ->object<Collection>(QStringLiteral("K_") + QLatin1String(codigo))
        ->text(QLatin1String(campo));
}

struct Validacion : ::testing::Test {
    EntornoPresentacion e;
    ClsPresentacion p;
    int intCargadas = 0;
    void SetUp() override {
        // A listed return loads as a new return of the row's model and
        // period; the NIF "NOEXISTE" is not stored.
        ClsPresentacion::FijarCargadorDeclaracion([this](const Collection& fila, const DataSetPtr& datos) {
            ++intCargadas;
            if (fila.text(QStringLiteral("NIF")) == QLatin1String("NOEXISTE")) return false;
            auto d = e.declaracion(fila.text(QStringLiteral("MODELO")), fila.text(QStringLiteral("PERIODO")));
            d->copyItemsTo(*datos);
            return true;
        });
    }
    void TearDown() override { ClsPresentacion::FijarCargadorDeclaracion({}); }

    static CollectionPtr fila(const QString& nif, const QString& modelo, const QString& periodo,
                              const QString& varVal = QStringLiteral("0,00"),
                              const QString& intDem = QStringLiteral("0,00")) {
        auto f = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", nif},
                                   {"EJERCICIO", QStringLiteral("2007")},
                                   {"MODELO", modelo},
                                   {"PERIODO", periodo},
                                   {"SECUENCIA", QStringLiteral("1")},
                                   {"DES_CAS", QStringLiteral("Cuarto trimestre")},
                                   {"DES_EUS", QStringLiteral("Laugarren hiruhilekoa")},
                                   {"INT_DEM", intDem},
                                   {"VAR_VAL", varVal}})
            f->add(Value(v), QLatin1String(k));
        return f;
    }
};

} // namespace

TEST_F(Validacion, LosHallazgosDelModeloSeConviertenEnTextos) {
    using H = IVAPrueba::Hallazgo;
    const QString nif = error("1", "DES_CAS");
    const QString ejercicio = error("522", "DES_CAS");
    struct Caso {
        std::vector<H> hallazgos;
        bool pasa;
        QStringList textos;
        bool resultado;
    };
    const std::vector<Caso> casos = {
        // Warnings only: all of them, in order, and the return may be filed.
        {{{"AVISO", "1", "DECLARANTE", ""},
          {"AVISO", "522", "DECLARACION", ""},
          {" aviso ", "1", "DECLARANTE", ""}},
         false,
         {nif, ejercicio, nif},
         true},
        // A pass is not read, whatever the findings.
        {{{"GRAVE", "1", "DECLARANTE", ""}}, true, {}, true},
        // Grave findings drop the warnings.
        {{{"GRAVE", "1", "DECLARANTE", "NIF"},
          {"AVISO", "522", "DECLARACION", ""},
          {"GRAVE", "522", "DECLARACION", ""}},
         false,
         {QStringLiteral("El NIF es obligatorio: NIF"), ejercicio},
         false},
        // A refusal whose findings are all of no known severity is still a refusal.
        {{{"", "1", "DECLARANTE", ""}, {"OTRO", "1", "DECLARANTE", ""}}, false, {val(24)}, false},
        // A code without a message still counts.
        {{{"GRAVE", "99999", "DECLARANTE", ""}}, false, {"Error 99999"}, false},
    };
    for (const Caso& c : casos) {
        e.iva->hallazgos300 = c.hallazgos;
        e.iva->booPasa300 = c.pasa;
        auto d = e.declaracion("320");
        Collection errores;
        EXPECT_EQ(p.booValidarPresentacion(*d, "P", errores), c.resultado);
        EXPECT_EQ(textos(errores), textos(c.textos));
    }
    // In Basque, the Basque texts.
    e.iva->hallazgos300 = {{"GRAVE", "1", "DECLARANTE", ""}};
    e.iva->booPasa300 = false;
    p.strIdioma = "E";
    Collection errores;
    auto d = e.declaracion("331", "D");
    EXPECT_FALSE(p.booValidarPresentacion(*d, "I", errores));
    EXPECT_EQ(textos(errores), textos(QStringList({error("1", "DES_EUS")})));
    EXPECT_EQ(e.iva->intCalcularIntDem, 0); // never for model 331
}

// A model-331 return is validated with the rules of its own pages: variable
// amounts that take away more than the refund refuse it, naming the box in
// the user's language; variable amounts without a refund are a warning.
TEST_F(Validacion, UnaDeclaracion331SeValidaConLasReglasDeSuResultado) {
    e.iva->booValidar300Propia = true;
    struct Caso {
        const char *devolucion, *variable, *idioma;
        bool resultado;
        const char* codigo;
        QString etiqueta;
    };
    const Caso casos[] = {
        {"300", "-300.01", "C", false, "560", QStringLiteral("A devolver")},
        {"300", "-300.01", "E", false, "560", QStringLiteral("Itzultzeko")},
        {"0", "25", "C", true, "561", QStringLiteral("Importe variable 1")},
        {"300", "25", "C", true, nullptr, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.devolucion) + " " + c.variable + " " + c.idioma);
        auto d = e.declaracion("331", "M");
        // A credit of 800,00 (deductible above accrued, all of it the
        // territory's) with exports that give a right to a refund.
        e.poner(*d, "DECLARACION", "ST_EXP", Value("S"));
        e.poner(*d, "DECLARACION", "ID_INT", Value(Currency::fromPlainText("800")));
        e.poner(*d, "DECLARACION", "ID_TOT", Value(Currency::fromPlainText("800")));
        e.poner(*d, "DECLARACION", "ID_DIF", Value(Currency::fromPlainText("-800")));
        e.poner(*d, "DECLARACION", "POR_VNZ", Value(Currency::fromUnits(100)));
        e.poner(*d, "DECLARACION", "CUOTA_VNZ", Value(Currency::fromPlainText("-800")));
        e.poner(*d, "DECLARACION", "EXPOR", Value(Currency::fromPlainText("20000")));
        e.poner(*d, "DEC_331", "TOT_VNZ", Value(Currency::fromPlainText("-800")));
        e.poner(*d, "DEC_331", "RES_DIF", Value(Currency::fromPlainText("-800")));
        e.poner(*d, "DEC_331", "MAX_DEV", Value(Currency::fromPlainText(QLatin1String(c.devolucion))));
        e.poner(*d, "DEC_331", "VAR1_VAL", Value(Currency::fromPlainText(QLatin1String(c.variable))));
        // The stored amounts as the pages left them.
        varGlobal().objGestorIVA->CalcularPantalla(*d, QStringLiteral("F_RESUL3"));
        p.strIdioma = QLatin1String(c.idioma);
        Collection errores;
        EXPECT_EQ(p.booValidarPresentacion(*d, "P", errores), c.resultado);
        const QStringList esperados =
            c.codigo ? QStringList{error(c.codigo, c.idioma == std::string("E") ? "DES_EUS" : "DES_CAS")
                                       .chopped(1) +
                                   QStringLiteral(": ") + c.etiqueta}
                     : QStringList();
        EXPECT_EQ(textos(errores), textos(esperados));
    }
}

TEST_F(Validacion, UnaDeclaracionDelUltimoPeriodoOConInteresesNoSePresenta) {
    e.iva->hallazgos300 = {{"GRAVE", "1", "DECLARANTE", ""}};
    e.iva->booPasa300 = false;
    struct Caso {
        const char* periodo;
        const char* tipo;
        std::optional<std::pair<Currency, Currency>> importes;
        QStringList textos;
    };
    const Caso casos[] = {
        {"D", "P", {}, {error("1", "DES_CAS"), val(14)}},
        {"4", "I", std::pair{Currency(), Currency()}, {error("1", "DES_CAS"), val(15)}},
        {"1", "I", std::pair{Currency(), Currency::fromPlainText("0.4")}, {error("1", "DES_CAS"), val(12)}},
    };
    for (const Caso& c : casos) {
        e.iva->intDemVarVal = c.importes;
        auto d = e.declaracion("300", c.periodo);
        Collection errores;
        EXPECT_FALSE(p.booValidarPresentacion(*d, c.tipo, errores));
        EXPECT_EQ(textos(errores), textos(c.textos)) << c.periodo;
    }
}

TEST_F(Validacion, UnaSeleccionSeExaminaEnSuOrden) {
    const QString id = QStringLiteral("\r\n(%1-2007-%2-Cuarto trimestre)");
    struct Caso {
        const char* nombre;
        std::vector<CollectionPtr> filas;
        const char* tipo;
        QStringList textos;
        bool resultado;
        int cargadas;
    };
    const std::vector<Caso> casos = {
        {"vacía", {}, "I", {val(10)}, false, 0},
        {"vacía impresa", {}, "P", {val(10)}, false, 0},
        {"repetida",
         {fila("12345678Z", "300", "1"), fila(" 12345678z ", "300", "1")},
         "I",
         {val(22) + "\r\n(12345678Z 2007 300 CUARTO TRIMESTRE)"},
         false,
         0},
        {"repetida impresa",
         {fila("12345678Z", "300", "1"), fila("12345678Z", "300", "1")},
         "P",
         {},
         true,
         2},
        {"último periodo impreso", {fila("1Z", "300", "4")}, "P", {val(14) + id.arg("1Z", "300")}, false, 1},
        {"último periodo por Internet",
         {fila("1Z", "300", "4")},
         "I",
         {val(15) + id.arg("1Z", "300")},
         false,
         1},
        {"331 anual", {fila("1Z", "331", "D", "5,00")}, "I", {}, true, 1},
        {"variación de valores",
         {fila("1Z", "300", "1", "0,40")},
         "I",
         {val(12) + id.arg("1Z", "300")},
         false,
         1},
        {"no existe",
         {fila("NOEXISTE", "300", "1"), fila("2Z", "300", "1")},
         "I",
         {val(23) + id.arg("NOEXISTE", "300")},
         false,
         1},
        {"distintos modelos", {fila("1Z", "300", "1"), fila("2Z", "320", "1")}, "I", {val(9)}, false, 2},
    };
    for (const Caso& c : casos) {
        Collection filas;
        for (const auto& f : c.filas)
            filas.add(Value(f));
        Collection errores;
        intCargadas = 0;
        EXPECT_EQ(p.booValidarSeleccion(filas, c.tipo, errores), c.resultado) << c.nombre;
        EXPECT_EQ(textos(errores), textos(c.textos)) << c.nombre;
        EXPECT_EQ(intCargadas, c.cargadas) << c.nombre;
    }
}

TEST_F(Validacion, PorInternetHastaCienDeUnMismoPeriodoYModelo) {
    auto seleccion = [](int n, bool mezclados) {
        auto filas = std::make_shared<Collection>();
        for (int i = 0; i < n; ++i)
            filas->add(Value(fila(QString::number(i) + "Z", mezclados && i % 2 ? "320" : "300", "1")));
        return filas;
    };
    Collection errores;
    EXPECT_TRUE(p.booValidarSeleccion(*seleccion(100, false), "I", errores));
    EXPECT_TRUE(errores.isEmpty());
    const CollectionPtr ciento = seleccion(101, true);
    const Collection& cientoUna = *ciento;
    EXPECT_FALSE(p.booValidarSeleccion(cientoUna, "I", errores));
    EXPECT_EQ(textos(errores), textos(QStringList({val(9), val(11)})));
    // Printing has neither limit nor common-value rule.
    Collection impresas;
    EXPECT_TRUE(p.booValidarSeleccion(cientoUna, "P", impresas));
    // A first row refused by its model validation ends the examination.
    e.iva->hallazgos300 = {{"GRAVE", "1", "DECLARANTE", ""}};
    e.iva->booPasa300 = false;
    Collection refusada;
    intCargadas = 0;
    EXPECT_FALSE(p.booValidarSeleccion(cientoUna, "I", refusada));
    EXPECT_EQ(intCargadas, 1);
    EXPECT_EQ(textos(refusada),
              textos(QStringList({error("1", "DES_CAS") + "\r\n(12345678Z-2007-300-Primer trimestre)"})));
}

TEST(ObjetoPresentacion, UnObjetoNuevoYUnaLlamadaSinDatos) {
    FakePrompts prompts;
    ClsPresentacion p;
    EXPECT_EQ(p.strIdioma, "C");
    EXPECT_FALSE(p.booVenzaNetMostrado);
    // Single mode needs the return's data set, and the payment form a
    // component: either missing is a failure told once, never a success.
    Collection filas;
    bool refrescar = false;
    GestorPresentaciones* componente = nullptr;
    p.booVenzaNetMostrado = true;
    prompts.expectMessage("datos de la declaración");
    EXPECT_FALSE(p.booRealizarPresentacion(filas, "P", refrescar, componente));
    EXPECT_FALSE(p.booVenzaNetMostrado); // reset at the start of every run
    EXPECT_EQ(prompts.last().title, "Declaración Conjunta");
    prompts.expectMessage("no establecida");
    EXPECT_FALSE(p.booModificarFormaPago(componente, filas));
    EXPECT_EQ(prompts.messageCount(), 2);
}

// Interest on the list's row keeps a return from the Internet only while its
// result is to pay: interest left from an earlier result is not filed.
TEST_F(Validacion, LosInteresesDeLaFilaSoloCuentanConUnResultadoAIngresar) {
    for (const bool ingresar : {false, true}) {
        e.iva->booIngresar = ingresar;
        Collection filas;
        filas.add(Value(fila("1Z", "300", "1", "0,00", "3,00")));
        Collection errores;
        EXPECT_EQ(p.booValidarSeleccion(filas, "I", errores), !ingresar) << ingresar;
        EXPECT_EQ(errores.count(), ingresar ? 1 : 0) << ingresar;
    }
}

// The annual summary's check reads the return's stored pro-rata lines: a
// general pro-rata with its line passes as it is; without it the return is
// told of the mark without lines (a warning, which does not stop the filing).
TEST_F(Validacion, ElResumenAnualSeValidaConSusLineasDeProrrata) {
    auto d = e.declaracion("390", "0");
    e.poner(*d, "DEC_390", "PR_GNAL", Value("S"));
    e.poner(*d, "DEC_390", "IA_TOT_CT", Value(Currency::fromUnits(100)));
    e.poner(*d, "DEC_390", "IMP_ANT_PR", Value(Currency::fromUnits(80)));
    e.usuario->exec(
        QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, IMP_TOT, "
                       "IMP_DED, TIPO, PORC, OBS) "
                       "VALUES ('12345678Z', '2007', 1, 1, '6411', '100', '50', 'G', '50', '')"));
    Collection errores;
    EXPECT_TRUE(p.booValidarPresentacion(*d, "P", errores));
    EXPECT_EQ(textos(errores), "");
    e.usuario->exec(QStringLiteral("DELETE FROM PRORRATA"));
    Collection sinLineas;
    EXPECT_TRUE(p.booValidarPresentacion(*d, "P", sinLineas));
    ASSERT_EQ(sinLineas.count(), 1);
    EXPECT_TRUE(sinLineas.item(1).toText().startsWith(error("96", "DES_CAS"))) << textos(sinLineas);
}

// The invoice series' findings name the series and the row of the table in
// the user's language, and the field they are about follows the message
// after a colon, without the message's full stop.
TEST_F(Validacion, LosHallazgosDeLasSeriesDeFacturasNombranLaSerieYLaFila) {
    const std::pair<const char*, const char*> casos[] = {
        {"C", "La serie A no tiene números de factura (fila 3): Facturas emitidas: serie 3"},
        {"E", "A sailak ez du faktura-zenbakirik (3. errenkada): Faktura jaulkiak: 3. seriea"}};
    for (const auto& [idioma, texto] : casos) {
        auto d = e.declaracion("391", "0");
        e.poner(*d, "FACTURAS", "EMI_SERIE_03", Value("A"));
        p.strIdioma = QLatin1String(idioma);
        Collection errores;
        EXPECT_TRUE(p.booValidarPresentacion(*d, "P", errores)) << idioma;
        EXPECT_EQ(textos(errores), QString::fromUtf8(texto).toStdString()) << idioma;
    }
}
