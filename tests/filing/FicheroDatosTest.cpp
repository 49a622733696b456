// The print module's data file: the block of each return, record by record.
#include "EntornoPresentacion.h"

#include "components/GestorPresentaciones.h"
#include "components/impl/ConexionBDSqlite.h"
#include "core/LockedFile.h"
#include "core/RuntimeError.h"
#include "filing/ClsPresentacion.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// The file's lines: every line ends in CR LF, and no CR or LF stands alone.
std::vector<QByteArray> lineas(const QByteArray& bytes) {
    std::vector<QByteArray> r;
    QList<QByteArray> partes = bytes.split('\n');
    EXPECT_TRUE(partes.back().isEmpty()); // the last line ends too
    partes.removeLast();
    for (const QByteArray& l : partes) {
        EXPECT_TRUE(l.endsWith('\r'));
        r.push_back(l.chopped(1));
        EXPECT_FALSE(r.back().contains('\r'));
    }
    return r;
}

QStringList tipos(const GestorFicherosBD& f, const std::vector<QByteArray>& ls) {
    QStringList t;
    for (const QByteArray& l : ls)
        t << f.leerLinea(l).strTipo;
    return t;
}

struct Datos : ::testing::Test {
    EntornoPresentacion e;
    ClsPresentacion p;
    bool crear(DataSet& d, const QString& destino = QStringLiteral("P")) {
        p.FijarModeloPresentacion(
            e.globales->objGestorObjetos
                ->vntValor("DECLARACION", "MODELO", *d.object(QStringLiteral("DECLARACION")))
                .toText());
        // A 390's pro-rata lines as the run reads them, with the return.
        ClsPresentacion::LeerLineasProrrata(d);
        return p.booCrearFichero(d, e.fichero(), destino);
    }
    std::vector<QByteArray> leidas() { return lineas(e.contenido()); }
    // The box lines of the file: box -> (record type, fields as read).
    std::vector<GestorFicherosBD::LineaLeida> casillas() {
        std::vector<GestorFicherosBD::LineaLeida> r;
        for (const QByteArray& l : leidas()) {
            auto leida = e.ficheros->leerLinea(l);
            if (leida.strTipo.startsWith(QLatin1String("P00"))) r.push_back(leida);
        }
        return r;
    }
};

} // namespace

TEST_F(Datos, ElBloqueDeUnaDeclaracion300CasaLineaALineaConElFormato) {
    auto d = e.declaracion("300");
    e.poner(*d, "DECLARANTE", "TFNO", Value("944000000"));
    e.poner(*d, "DECLARANTE", "ACT_CL", Value(" 1"));
    e.poner(*d, "DECLARANTE", "ACT_EPI", Value("6521 "));
    e.poner(*d, "DECLARACION", "RG_BI16", Value(Currency::fromPlainText("1000")));
    e.poner(*d, "DECLARACION", "RG_CT16", Value(Currency::fromPlainText("160")));
    e.poner(*d, "DEC_300", "RESULTADO", Value(Currency::fromPlainText("-7.5")));
    ASSERT_TRUE(crear(*d));
    const QByteArray bytes = e.contenido();
    EXPECT_TRUE(bytes.contains("IB\xC1\xD1"
                               "EZ MU\xD1OZ")); // Windows-1252, one byte a character
    const auto ls = lineas(bytes);
    for (const QByteArray& l : ls) {
        const auto leida = e.ficheros->leerLinea(l);
        EXPECT_TRUE(leida.booValida()) << l.constData();
        EXPECT_EQ(l.size(), e.ficheros->intLongitudRegistro(leida.strTipo)) << l.constData();
    }
    // No bank account without a payment: no R03. Boxes of DECLARACION, then of the model.
    EXPECT_EQ(tipos(*e.ficheros, ls),
              QStringList({"R01", "R02", "R04", "R05", "R06", "P00IM", "P00IM", "P00IM"}));
    const auto r06 = e.ficheros->leerLinea(ls[4]);
    EXPECT_EQ(r06.campo("ACT_EPI")->strEscrito, "16521  "); // outer blanks gone, the inner one kept
    const auto r01 = e.ficheros->leerLinea(ls[0]);
    EXPECT_EQ(r01.campo("NIF")->strTexto, "12345678Z");
    EXPECT_EQ(r01.campo("EJERCICIO")->numero, 2007);
    EXPECT_EQ(r01.campo("MODELO")->strTexto, "300");
    EXPECT_EQ(ls[7], "P00IM037-000000000000750");
}

TEST_F(Datos, CadaCasillaGuardadaLlegaAlFicheroConSuValorYSuSigno) {
    // Every amount box of the return, with values of both signs and sizes.
    auto d = e.declaracion("300");
    const GestorObjetos& o = *e.globales->objGestorObjetos;
    std::map<int, Currency> esperado;
    int i = 0;
    for (const QString objeto : {"DECLARACION", "DEC_300"}) {
        const int offset = objeto == "DEC_300" ? 1000 : 0;
        for (const QString& campo : o.lstNombresCampos(objeto)) {
            if (o.lngCasillaCampo(objeto, campo) - offset < 1 || o.strTipoCampo(objeto, campo) != "IMPORTE")
                continue;
            ++i;
            const Currency v =
                Currency::fromPlainText(QString::number(i % 3 == 0 ? -i * 1234.56 : i * 98765.43, 'f', 2));
            e.poner(*d, objeto, campo, Value(v));
            esperado[o.lngCasillaCampo(objeto, campo) - offset] = v;
        }
    }
    ASSERT_GT(esperado.size(), 30u);
    // A result to pay, so that the surcharge and the interest are filed too.
    e.iva->booIngresar = true;
    ASSERT_TRUE(crear(*d));
    std::map<int, Currency> leido;
    for (const auto& l : casillas()) {
        ASSERT_EQ(l.strTipo, "P00IM");
        const qint64 centimos = *l.campo("IMPORTE")->numero * (l.campo("SIGNO")->strTexto == "-" ? -1 : 1);
        leido[static_cast<int>(*l.campo("CASILLA")->numero)] = Currency::fromTicks(centimos * 100);
    }
    for (const auto& [casilla, v] : esperado)
        EXPECT_EQ(leido.count(casilla) ? leido[casilla].toPlainText().toStdString() : "(none)",
                  v.toPlainText().toStdString())
            << casilla;
    for (const auto& [casilla, v] : leido)
        EXPECT_TRUE(esperado.count(casilla)) << casilla << " " << v.toPlainText().toStdString();
}

// The boxes of the annual return's accrued, deductible and result pages:
// each stored amount is filed in its box with its sign; surcharge (64) and
// interest (65) only with a result to pay of type "I": a surcharge left from
// a time when the result was to pay is filed neither with a credit nor with
// a complementary refund that pays back, which is to pay.
TEST_F(Datos, LasCasillasDelResumenAnualConSuValorYSuSigno) {
    const std::pair<const char*, const char*> comunes[] = {
        {"RG_BI16", "2000"}, {"RG_CT16", "320"},  {"TOT_CT", "320"},  {"ID_INT", "100"},
        {"ID_RI", "-5"},     {"ID_TOT", "95"},    {"CTA_DIF", "225"}, {"ING_OVD", "300"},
        {"RES", "-75"},      {"RECARGO", "12.5"}, {"INTDEM", "3"}};
    const struct {
        bool ingresar;
        const char* tipo;
        std::vector<std::pair<const char*, const char*>> resultado;
        std::map<int, QString> esperadas; // besides those of comunes but 64 and 65
    } casos[] = {
        {false, "C", {{"A_COMP", "75"}}, {{58, "75"}}},
        // To pay: 400,00 + 12,50 + 3,00 = 415,50.
        {true,
         "I",
         {{"RES", "400"}, {"A_ING", "400"}, {"TOT_DT", "415.5"}},
         {{56, "400"}, {60, "400"}, {64, "12.5"}, {65, "3"}, {66, "415.5"}}},
        // 75,00 to refund after 100,00 refunded to the earlier return: 25,00
        // paid back, the total debt, to pay without surcharge or interest.
        {true,
         "D",
         {{"A_DEV", "75"}, {"AC_DEV_ANT", "100"}, {"AC_RES_ING", "25"}, {"TOT_DT", "25"}},
         {{59, "75"}, {62, "100"}, {63, "25"}, {66, "25"}}},
    };
    const GestorObjetos& o = *e.globales->objGestorObjetos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        QFile::remove(e.fichero());
        auto d = e.declaracion("390", "0");
        std::map<int, QString> esperadas;
        for (const auto& [campo, valor] : comunes) {
            e.poner(*d, "DEC_390", QLatin1String(campo),
                    Value(Currency::fromPlainText(QLatin1String(valor))));
            const int casilla = o.lngCasillaCampo(QStringLiteral("DEC_390"), QLatin1String(campo)) - 4000;
            if (casilla != 64 && casilla != 65) esperadas[casilla] = QLatin1String(valor);
        }
        e.poner(*d, "DEC_390", QStringLiteral("TIPO_RES"), Value(QLatin1String(c.tipo)));
        for (const auto& [campo, valor] : c.resultado)
            e.poner(*d, "DEC_390", QLatin1String(campo),
                    Value(Currency::fromPlainText(QLatin1String(valor))));
        for (const auto& [casilla, valor] : c.esperadas)
            esperadas[casilla] = valor;
        e.iva->booIngresar = c.ingresar;
        ASSERT_TRUE(crear(*d));
        std::map<int, QString> leidas;
        for (const auto& l : casillas()) {
            ASSERT_EQ(l.strTipo, "P00IM");
            const qint64 centimos =
                *l.campo("IMPORTE")->numero * (l.campo("SIGNO")->strTexto == "-" ? -1 : 1);
            leidas[static_cast<int>(*l.campo("CASILLA")->numero)] =
                Currency::fromTicks(centimos * 100).toPlainText();
        }
        EXPECT_EQ(leidas, esperadas);
    }
}

TEST_F(Datos, CadaClaseDeCasillaDaSuRegistro) {
    struct Caso {
        const char* campo;
        Value valor;
        const char* linea; // "" for no record
    };
    const Caso casos[] = {
        {"PRUEBA_TEXTO", Value("  con blancos"), "P00TX050  con blancos"},
        {"PRUEBA_TEXTO", Value("   "), ""},
        {"PRUEBA_ENTERO", Value(-12), "P00N0051-000000000000012"},
        {"PRUEBA_ENTERO", Value(0), ""},
        // Signed with three decimals: the sign is kept.
        {"PRUEBA_REAL3", Value(Currency::fromPlainText("-0.125")), "P00P3052-000.125"},
        {"PRUEBA_REAL3", Value(Currency::fromPlainText("12.5")), "P00P30520012.500"},
        {"PRUEBA_REAL1", Value(Currency::fromPlainText("3.5")), ""},
        // A percentage without decimals keeps its digits.
        {"PRUEBA_PORC0", Value(Currency::fromPlainText("21")), "P00P30540021.000"},
        {"PRUEBA_PORC3", Value(Currency::fromPlainText("-5.5")), "P00P3055-005.500"},
        {"PRUEBA_SIN", Value(Currency::fromPlainText("5")), ""},
        {"RESULTADO", Value(Currency::fromPlainText("0.5")), "P00IM037+000000000000050"},
        {"SIN_ACTIVIDAD", Value("X"), "P00MR038X    "},
    };
    for (const Caso& c : casos) {
        QFile::remove(e.fichero());
        auto d = e.declaracion("300");
        e.poner(*d, "DEC_300", QLatin1String(c.campo), c.valor);
        ASSERT_TRUE(crear(*d)) << c.campo;
        QStringList cs;
        for (const QByteArray& l : leidas())
            if (l.startsWith("P00")) cs << QString::fromLatin1(l);
        const QString esperada = QString::fromLatin1(c.linea);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(cs.isEmpty()) << c.campo;
            continue;
        }
        ASSERT_EQ(cs.size(), 1) << c.campo;
        EXPECT_EQ(cs[0].left(esperada.size()), esperada) << c.campo;
        EXPECT_TRUE(cs[0].mid(esperada.size()).trimmed().isEmpty()) << c.campo;
    }
}

TEST_F(Datos, LaCuentaBancariaSigueALasDosMarcas) {
    struct Caso {
        bool incluir, cuenta;
        bool r03;
        int preparar;
        const char* entidad; // in the R03 line, or the bank values of the header
    };
    const Caso casos[] = {
        {true, true, true, 1, "2095"},
        {true, false, false, 0, ""},
        {false, true, false, 1, "2095"},
        {false, false, false, 0, ""},
    };
    for (const Caso& c : casos) {
        QFile::remove(e.fichero());
        e.iva->intPrepararCuenta = 0;
        e.iva->cuenta = std::pair{c.incluir, c.cuenta};
        auto d = e.declaracion("300");
        e.poner(*d, "DECLARANTE", "CODENT", Value("2095 "));
        e.poner(*d, "DECLARANTE", "NUMCTA", Value("0123456789"));
        ASSERT_TRUE(crear(*d, "I"));
        const QStringList t = tipos(*e.ficheros, leidas());
        EXPECT_EQ(t.contains("R03"), c.r03) << c.incluir << c.cuenta;
        EXPECT_EQ(e.iva->intPrepararCuenta, c.preparar);
        if (c.r03) {
            const auto r03 = e.ficheros->leerLinea(leidas()[static_cast<size_t>(t.indexOf("R03"))]);
            EXPECT_EQ(r03.campo("CODENT")->strTexto, "2095"); // made ready: the trailing blank is gone
            EXPECT_EQ(r03.campo("NUMCTA")->strTexto, "0123456789");
        }
    }
}

TEST_F(Datos, R02SoloConAlgoMasQueSuTipo) {
    // The telephone field of R02 follows its type: 3 characters once
    // trimmed is the type alone.
    for (const auto& [tfno, conR02] : {std::pair{"", false}, {"   ", false}, {"9", true}}) {
        QFile::remove(e.fichero());
        auto d = e.declaracion("300");
        e.poner(*d, "DECLARANTE", "TFNO", Value(tfno));
        ASSERT_TRUE(crear(*d));
        EXPECT_EQ(tipos(*e.ficheros, leidas()).contains("R02"), conR02) << tfno;
    }
}

// A data file that cannot be opened is told in the program's language, the
// system's reason included.
TEST_F(Datos, UnFicheroQueNoSePuedeAbrirSeDiceEnUnSoloIdioma) {
    const QString fichero = e.carpeta.file(QStringLiteral("NO_EXISTE/ORVDAT.TXT"));
    const std::pair<const char*, const char*> casos[] = {{"C", "No se puede abrir el fichero %1: "},
                                                         {"E", "Ezin da %1 fitxategia ireki: "}};
    for (const auto& [idioma, texto] : casos) {
        SCOPED_TRACE(idioma);
        p.strIdioma = QLatin1String(idioma);
        auto d = e.declaracion("300");
        p.FijarModeloPresentacion(QStringLiteral("300"));
        e.prompts.clear();
        e.prompts.allowUnexpected(true);
        EXPECT_FALSE(p.booCrearFichero(*d, fichero, QStringLiteral("P")));
        ASSERT_EQ(e.prompts.messageCount(), 1);
        EXPECT_EQ(e.prompts.last().text,
                  QString::fromUtf8(texto).arg(fichero) + describeSystemError(ENOENT, QLatin1String(idioma)));
    }
}

TEST_F(Datos, LosBloquesSeAnadenYUnoQueFallaNoDejaNada) {
    e.carpeta.writeFile(QStringLiteral("ORVDAT.TXT"), "ANTERIOR\r\n");
    auto primera = e.declaracion("300");
    e.poner(*primera, "DEC_300", "RESULTADO", Value(Currency::fromPlainText("1")));
    ASSERT_TRUE(crear(*primera));
    const QByteArray trasLaPrimera = e.contenido();
    // A name with a character outside Windows-1252, a line break in a
    // text, a model object missing: the return fails, the file stays as it was.
    const std::vector<std::function<void(DataSet&)>> fallos = {
        [&](DataSet& d) { e.poner(d, "DECLARANTE", "NOMBRE", Value(QString::fromUtf8("\u0141ODZ SL"))); },
        [&](DataSet& d) { e.poner(d, "DEC_300", "PRUEBA_TEXTO", Value("UNO\r\nR01FALSO")); },
        [&](DataSet& d) { d.remove(QStringLiteral("DEC_300")); },
    };
    for (const auto& estropear : fallos) {
        auto d = e.declaracion("300");
        e.poner(*d, "DEC_300", "RESULTADO", Value(Currency::fromPlainText("2")));
        estropear(*d);
        e.prompts.allowUnexpected(true);
        EXPECT_FALSE(crear(*d));
        EXPECT_GE(e.prompts.messageCount(), 1); // the user is told why
        e.prompts.clear();
        EXPECT_EQ(e.contenido(), trasLaPrimera);
    }
    auto segunda = e.declaracion("300");
    e.poner(*segunda, "DECLARANTE", "NIF", Value("87654321X"));
    ASSERT_TRUE(crear(*segunda));
    const auto ls = leidas();
    ASSERT_FALSE(ls.empty());
    EXPECT_EQ(ls[0], "ANTERIOR");
    QStringList nifs;
    for (const QByteArray& l : ls)
        if (l.startsWith("R01")) nifs << QString::fromLatin1(l.mid(3, 9));
    EXPECT_EQ(nifs, QStringList({"12345678Z", "87654321X"})); // two blocks, in call order
}

TEST_F(Datos, SeriesDeFacturasYProrrataCierranElBloqueAnual) {
    auto d = e.declaracion("390", "0");
    e.poner(*d, "FACTURAS", "EMI_SERIE_05", Value("   "));
    e.poner(*d, "FACTURAS", "EMI_INICIO_05", Value(1));
    e.poner(*d, "FACTURAS", "EMI_SERIE_06", Value(" A"));
    e.poner(*d, "FACTURAS", "EMI_INICIO_06", Value(1));
    e.poner(*d, "FACTURAS", "EMI_FIN_06", Value(250));
    e.poner(*d, "FACTURAS", "REC_SERIE_12", Value("R-2007"));
    e.poner(*d, "FACTURAS", "REC_FIN_12", Value(9));
    e.usuario->exec(
        QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, IMP_TOT, IMP_DED, "
                       "TIPO, PORC, OBS) "
                       "VALUES ('12345678Z', '2007', 1, 2, '6420', '10', '0', '01', '0', 'SEGUNDA'), "
                       "('12345678Z', '2007', 1, 1, '6411', '1234.5', '7.5', '02', '12.5', 'PRIMERA'), "
                       "('12345678Z', '2006', 1, 1, '6411', '1', '1', '02', '1', 'OTRO AÑO')"));
    ASSERT_TRUE(crear(*d));
    QStringList finales;
    for (const QByteArray& l : leidas())
        if (l.startsWith("F01") || l.startsWith("T01")) finales << QString::fromLatin1(l).trimmed();
    EXPECT_EQ(finales.join("|").toStdString(),
              QStringList({"F01E A" + QString(18, ' ') + "00000000010000000250",
                           "F01RR-2007" + QString(14, ' ') + "00000000000000000009",
                           "T016411  00000000012345000000000000075002012500PRIMERA",
                           "T016420  00000000000100000000000000000001000000SEGUNDA"})
                  .join("|")
                  .toStdString());
    // A pro-rata amount below zero cannot be filed: the return fails.
    QFile::remove(e.fichero());
    e.usuario->exec(QStringLiteral("UPDATE PRORRATA SET IMP_TOT = '-10' WHERE ORDEN = 2"));
    e.prompts.expectMessage(QStringLiteral("-10"));
    EXPECT_FALSE(crear(*d));
    EXPECT_TRUE(e.contenido().isEmpty());
    // A line whose amount cannot be read fails the return too, rather than
    // being left out.
    e.usuario->exec(QStringLiteral("UPDATE PRORRATA SET IMP_TOT = '12,5' WHERE ORDEN = 2"));
    e.prompts.expectMessage(QStringLiteral("'12,5' no es un importe"));
    EXPECT_FALSE(crear(*d));
    EXPECT_TRUE(e.contenido().isEmpty());

    // Series that cannot be read fail the return: it is not filed without
    // them, and the failure is told under the title of the series' reading.
    e.usuario->exec(QStringLiteral("DELETE FROM PRORRATA"));
    d->remove(QStringLiteral("FACTURAS"));
    e.prompts.allowUnexpected(true);
    EXPECT_FALSE(crear(*d));
    ASSERT_EQ(e.prompts.messageCount(), 3);
    EXPECT_EQ(e.prompts.last().title, QStringLiteral("Recuperar facturas"));
    EXPECT_TRUE(e.contenido().isEmpty());
}

TEST_F(Datos, SinSeriesNiProrrataFueraDeSusModelos) {
    e.usuario->exec(QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, "
                                   "IMP_TOT, IMP_DED, TIPO, PORC, OBS) "
                                   "VALUES ('12345678Z', '2007', 1, 1, '6411', '1', '1', '02', '1', '')"));
    for (const auto& [modelo, f01, t01] : {std::tuple{"391", true, false}, {"300", false, false}}) {
        QFile::remove(e.fichero());
        auto d = e.declaracion(modelo, modelo == QLatin1String("391") ? "0" : "1");
        e.poner(*d, "FACTURAS", "EMI_SERIE_01", Value("A"));
        ASSERT_TRUE(crear(*d)) << modelo;
        const QStringList t = tipos(*e.ficheros, leidas());
        EXPECT_EQ(t.contains("F01"), f01) << modelo;
        EXPECT_EQ(t.contains("T01"), t01) << modelo;
    }
}

// The invoice-book mark of the header: invoices of the declarant in the
// return's year, issued or received; a connection that breaks is told
// under the check's own title.
TEST_F(Datos, LasFacturasDelEjercicioMarcanElLibro) {
    struct Caso {
        const char* tabla; // "" none
        int ejercicio;
        bool marca;
    };
    const Caso casos[] = {
        {"", 0, false}, {"EMITIDAS", 2007, true}, {"RECIBIDAS", 2007, true}, {"EMITIDAS", 2006, false}};
    for (const Caso& k : casos) {
        e.usuario->exec(QStringLiteral("DELETE FROM EMITIDAS"));
        e.usuario->exec(QStringLiteral("DELETE FROM RECIBIDAS"));
        if (*k.tabla)
            e.usuario->exec(
                QStringLiteral("INSERT INTO %1 (NIF_DEC, EJERCICIO, NUMERO) VALUES ('12345678Z', ?, 1)")
                    .arg(QLatin1String(k.tabla)),
                {Value(k.ejercicio)});
        EXPECT_EQ(p.booFacturasUtilizadas(QStringLiteral("12345678Z"), 2007), k.marca)
            << k.tabla << k.ejercicio;
    }
    struct ConexionRota : ConexionBDSqlite {
        using ConexionBDSqlite::booConsultar;
        bool booConsultar(const SentenciaSQL&, Collection&, int&) override {
            throw RuntimeError(QStringLiteral("conexion perdida"));
        }
    };
    e.globales->objBDEscritura = std::make_shared<ConexionRota>();
    e.prompts.expectMessage(QStringLiteral("conexion perdida"));
    EXPECT_FALSE(p.booFacturasUtilizadas(QStringLiteral("12345678Z"), 2007));
    ASSERT_EQ(e.prompts.messageCount(), 1);
    EXPECT_EQ(e.prompts.last().title.toStdString(), "booFacturasUtilizadas");
}

// What stops a filing is told in the user's language.
TEST_F(Datos, LosFallosSeCuentanEnElIdiomaDelUsuario) {
    e.usuario->exec(
        QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, IMP_TOT, "
                       "IMP_DED, TIPO, PORC, OBS) "
                       "VALUES ('12345678Z', '2007', 1, 1, '6411', '-10', '0', '02', '1', '')"));
    const std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    for (const auto& [idioma, prorrata, periodo, errores] :
         {std::tuple{"C", "Importe negativo", "Periodo no v\u00e1lido",
                     "No se puede leer el fichero de errores"},
          {"E", "Zenbateko negatiboa", "Aldia ez da zuzena", "Ezin da"}}) {
        p.strIdioma = QLatin1String(idioma);
        auto d = e.declaracion("390", "0");
        e.prompts.expectMessage(QString::fromUtf8(prorrata));
        EXPECT_FALSE(crear(*d)) << idioma;
        QString nif = QStringLiteral("12345678Z");
        e.prompts.expectMessage(QString::fromUtf8(periodo));
        EXPECT_TRUE(
            p.strNombreFicheroInternet(*componente, 2007, QStringLiteral("Q"), 1, QStringLiteral("300"), nif)
                .isEmpty())
            << idioma;
        e.prompts.expectMessage(QString::fromUtf8(errores));
        EXPECT_TRUE(p.booHayErrorGrave(e.carpeta.file(QStringLiteral("NOEXISTE.TXT")))) << idioma;
        EXPECT_EQ(e.prompts.messageCount(), 3) << idioma;
        e.prompts.clear();
    }
    // A name with a character the file cannot hold.
    for (const auto& [idioma, texto] :
         {std::pair{"C", "El car\u00e1cter '\u0142'"}, {"E", "'\u0142' karakterea ezin da"}}) {
        p.strIdioma = QLatin1String(idioma);
        auto d = e.declaracion("300");
        e.poner(*d, "DECLARANTE", "NOMBRE", Value(QString::fromUtf8("W\u0142ODARCZYK, JAN")));
        e.prompts.expectMessage(QString::fromUtf8(texto));
        EXPECT_FALSE(crear(*d)) << idioma;
        EXPECT_EQ(e.prompts.messageCount(), 1) << idioma;
        e.prompts.clear();
    }
}
