// The editor's summary: the captions and the visibility of the amounts by
// the state of the stored summary, the complementary-return mark, the
// simplified-regime amounts, the annual rows, the amounts read back from
// the stored return, and a refresh that gives the same screen twice.
#include "EntornoEditor.h"

#include "forms/Diseno.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <ostream>

namespace {

const QString kCab = QStringLiteral("CABECERA");

bool ve(const QWidget* w) {
    return !w->isHidden();
}

// The caption shown, "" when hidden.
QString rotulo(const QLabel* l) {
    return ve(l) ? l->text() : QString();
}

struct EstadoResumen {
    const char* nombre;
    const char* modelo;
    const char *compensar, *devolver, *ingresar, *deuda, *tipo;
    bool comoCompensar;
    // Expected: the compensation and refund captions, the pay and total-debt
    // captions (simplified twins too), and which values show.
    const char *rotCompensar, *rotDevolver, *rotIngresar, *rotDeuda;
    bool veDevolver, veDeuda;
};
void PrintTo(const EstadoResumen& c, std::ostream* os) {
    *os << c.nombre << " (" << c.modelo << ")";
}

const EstadoResumen kEstados[] = {
    {"Compensa", "300", "100", "0", "0", "0", "C", false, "A compensar", "", "", "", false, false},
    {"Devuelve", "300", "0", "50", "0", "0", "D", false, "", "A devolver", "", "", true, false},
    {"ZConDevolucion", "300", "0", "50", "0", "0", "Z", false, "A devolver", "Resultado cero", "", "", true,
     false},
    // A new return, no page filled yet: a zero result, and no refund named.
    {"ZSinDevolucion", "300", "0", "0", "0", "0", "Z", false, "", "Resultado cero", "", "", false, false},
    {"ComoCompensar", "300", "0", "50", "0", "0", "D", true, "A devolver", "A devolver o compensar", "", "",
     true, false},
    {"ZYComoCompensar", "300", "0", "50", "0", "0", "Z", true, "A devolver", "A devolver o compensar", "", "",
     true, false},
    {"DeudaQuitaLaDevolucionDel390", "390", "0", "50", "0", "20", "D", false, "", "", "", "Total deuda",
     false, true},
    // A complementary annual return that pays back part of a refund: to pay,
    // of its total debt, and no refund shown.
    {"ComplementariaTrasDevolucion390", "390", "0", "50", "20", "20", "I", false, "", "", "A ingresar",
     "Total deuda", false, true},
    {"ComplementariaTrasDevolucion391", "391", "0", "50", "20", "20", "I", false, "", "", "A ingresar",
     "Total deuda", false, true},
    // One whose earlier return was refunded just what is due now: a zero
    // result, nothing to refund or to pay.
    {"ComplementariaSinResultado390", "390", "0", "0", "0", "0", "Z", false, "", "Resultado cero", "", "",
     false, false},
    {"ComplementariaSinResultado391", "391", "0", "0", "0", "0", "Z", false, "", "Resultado cero", "", "",
     false, false},
    {"DeudaYDevolucionFueraDel390", "300", "0", "50", "0", "20", "D", false, "", "A devolver", "",
     "Total deuda", true, true},
    {"IngresoSinDeuda", "300", "0", "0", "30", "0", "I", false, "", "", "A ingresar", "Total deuda", false,
     true},
    {"Nada", "300", "0", "0", "0", "0", "", false, "", "", "", "", false, false},
};

class Resumen : public ::testing::TestWithParam<EstadoResumen> {};

TEST_P(Resumen, RotulosYVisibilidadPorEstado) {
    const EstadoResumen& c = GetParam();
    EntornoEditor e;
    e.ivaEditor->booComoCompensar = c.comoCompensar;
    const DataSetPtr d = e.declaracion(QLatin1String(c.modelo), QStringLiteral("0"));
    e.poner(d, kCab, QStringLiteral("COMPENSAR"), Value(QLatin1String(c.compensar)));
    e.poner(d, kCab, QStringLiteral("DEVOLVER"), Value(QLatin1String(c.devolver)));
    e.poner(d, kCab, QStringLiteral("INGRESAR"), Value(QLatin1String(c.ingresar)));
    e.poner(d, kCab, QStringLiteral("TOT_DEUDA"), Value(QLatin1String(c.deuda)));
    e.poner(d, kCab, QStringLiteral("TIPO_RDO"), Value(QLatin1String(c.tipo)));
    F_DECLARACION* f = e.abrir(d);

    EXPECT_EQ(rotulo(f->lbl(15)), QLatin1String(c.rotCompensar));
    EXPECT_EQ(rotulo(f->lbl(16)), QLatin1String(c.rotDevolver));
    EXPECT_EQ(rotulo(f->lbl(28)), QLatin1String(c.rotIngresar));
    EXPECT_EQ(rotulo(f->lbl(29)), QLatin1String(c.rotDeuda));
    // The simplified panel's twins copy the general captions.
    EXPECT_EQ(rotulo(f->lbl(30)), rotulo(f->lbl(15)));
    EXPECT_EQ(rotulo(f->lbl(31)), rotulo(f->lbl(16)));
    EXPECT_EQ(rotulo(f->lbl(36)), rotulo(f->lbl(28)));
    EXPECT_EQ(ve(f->lbl(32)), ve(f->lbl(29)));
    EXPECT_EQ(ve(f->lblDat(11)), c.veDevolver);
    EXPECT_EQ(ve(f->lblDat(18)), c.veDeuda);
    EXPECT_EQ(ve(f->lblDat(10)), QLatin1String(c.compensar) != QLatin1String("0"));
    // Both pairs of the result stand on the result's line.
    const int linea = Diseno::intTop(f->lbl(15));
    for (QWidget* w : {static_cast<QWidget*>(f->lbl(28)), static_cast<QWidget*>(f->lbl(29)),
                       static_cast<QWidget*>(f->lblDat(17)), static_cast<QWidget*>(f->lblDat(18)),
                       static_cast<QWidget*>(f->lblDat(22)), static_cast<QWidget*>(f->lblDat(21))})
        EXPECT_EQ(Diseno::intTop(w), linea) << w->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Estados, Resumen, ::testing::ValuesIn(kEstados),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(ResumenImportes, LosValoresMostradosYSusEspejos) {
    EntornoEditor e;
    const DataSetPtr d = e.declaracion(QStringLiteral("300"));
    e.poner(d, kCab, QStringLiteral("DEVENGADO"), Value(QStringLiteral("1234.5")));
    e.poner(d, kCab, QStringLiteral("COMPENSAR"), Value(QStringLiteral("100")));
    F_DECLARACION* f = e.abrir(d);
    EXPECT_EQ(f->lblDat(6)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(rotulo(f->lbl(8)), QStringLiteral("Cuota"));
    // A blank amount hides its value and its caption.
    EXPECT_FALSE(ve(f->lblDat(7)));
    EXPECT_FALSE(ve(f->lbl(10)));
    EXPECT_EQ(f->lblDat(19)->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(ve(f->lblDat(19)));
    EXPECT_FALSE(ve(f->lblDat(20)));
}

// The header names the period by its description in the language, not by its code.
TEST(ResumenCabecera, ElPeriodoPorSuDescripcion) {
    struct Caso {
        const char* periodo;
        const char* idioma;
        const char* texto;
    };
    const Caso casos[] = {{"1", "C", "1er TRIMESTRE"},
                          {"1", "E", "1. HIRUHILEKOA"},
                          {"F", "C", "FEBRERO"},
                          {"S", "E", "IRAILA"},
                          {"0", "C", "ANUAL"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + c.idioma);
        EntornoEditor e;
        const DataSetPtr d =
            e.declaracion(QLatin1String(*c.periodo == '0' ? "390" : "300"), QLatin1String(c.periodo));
        F_DECLARACION* f = e.abrir(d, QLatin1String(c.idioma));
        EXPECT_EQ(f->lblDat(3)->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(f->lblDat(25)->text(), QStringLiteral("2006"));
    }
}

TEST(ResumenMarca, DeclaracionComplementaria) {
    for (const char* marca : {"S", "N", ""}) {
        SCOPED_TRACE(marca);
        EntornoEditor e;
        const DataSetPtr d = e.declaracion(QStringLiteral("331"));
        e.poner(d, QStringLiteral("DEC_331"), QStringLiteral("AUT_COMP"), Value(QLatin1String(marca)));
        F_DECLARACION* f = e.abrir(d, QStringLiteral("E"));
        const bool si = QLatin1String(marca) == QLatin1String("S");
        EXPECT_EQ(f->lblDat(29)->text(), si ? QStringLiteral("Aitorpen osagarria") : QString());
        EXPECT_EQ(ve(f->lblDat(29)), si);
    }
}

TEST(ResumenSimplificado, ImportesYSuma) {
    const struct {
        const char *modelo, *objeto, *campoSimp, *campoGen, *simp, *gen;
        const char *textoSimp, *textoGen, *total;
    } casos[] = {
        {"310", "DEC_310", "RES_REG_SIMPL", "CUOTA_RES_REG_GEN", "100", "25.5", "100,00", "25,50", "125,50"},
        {"310", "DEC_310", "RES_REG_SIMPL", "CUOTA_RES_REG_GEN", "100", "0", "100,00", "", "100,00"},
        {"391", "DEC_391", "RESULTADO_REG_SIMPL", "RESULTADO_REG_GEN", "0", "0", "", "", ""},
        {"391", "DEC_391", "RESULTADO_REG_SIMPL", "RESULTADO_REG_GEN", "0", "-40", "", "-40,00", "-40,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.modelo << " " << c.simp << " " << c.gen);
        EntornoEditor e;
        const DataSetPtr d = e.declaracion(QLatin1String(c.modelo));
        e.poner(d, QLatin1String(c.objeto), QLatin1String(c.campoSimp), Value(QLatin1String(c.simp)));
        e.poner(d, QLatin1String(c.objeto), QLatin1String(c.campoGen), Value(QLatin1String(c.gen)));
        F_DECLARACION* f = e.abrir(d);
        EXPECT_EQ(rotulo(f->lblDat(26)), QLatin1String(c.textoSimp));
        EXPECT_EQ(rotulo(f->lblDat(27)), QLatin1String(c.textoGen));
        EXPECT_EQ(rotulo(f->lblDat(28)), QLatin1String(c.total));
        EXPECT_EQ(ve(f->lbl(37)), QLatin1String(c.total) != QLatin1String(""));
    }
}

TEST(ResumenAnual, FilasDelModelo390) {
    EntornoEditor e;
    const DataSetPtr d = e.declaracion(QStringLiteral("390"), QStringLiteral("0"));
    const QString dec = QStringLiteral("DECLARACION");
    e.poner(d, dec, QStringLiteral("IA_TBI_PAN"), Value(QStringLiteral("10")));
    e.poner(d, dec, QStringLiteral("VOL_OPER_PAN"), Value(QStringLiteral("2000")));
    e.poner(d, dec, QStringLiteral("FACT_PAN"), Value(QStringLiteral("SI")));
    F_DECLARACION* f = e.abrir(d);
    EXPECT_EQ(rotulo(f->lbl(19)), QStringLiteral("Información adicional"));
    EXPECT_EQ(rotulo(f->lbl(20)), QString());
    EXPECT_EQ(rotulo(f->lbl(22)), QStringLiteral("Operaciones específicas"));
    EXPECT_FALSE(ve(f->lblDat(15)));
    EXPECT_EQ(rotulo(f->lblDat(16)), QStringLiteral("SI"));
}

// What the user sees of the summary: every caption and value, shown or not, and where.
QStringList pantalla(const F_DECLARACION& f) {
    QStringList r;
    for (QLabel* l : f.findChildren<QLabel*>())
        r << QStringLiteral("%1 %2 %3 %4").arg(l->objectName(), l->text()).arg(ve(l)).arg(l->y());
    return r;
}

// The amounts shown are those stored for the return, not those computed in
// memory; when the stored return cannot be read the set's own stay. Two
// refreshes in a row give the same screen.
TEST(ResumenRefresco, LoGuardadoMandaYDosRefrescosDanLoMismo) {
    EntornoEditor e;
    const DataSetPtr d = e.declaracion(QStringLiteral("300"));
    e.poner(d, kCab, QStringLiteral("COMPENSAR"), Value(QStringLiteral("100")));
    e.poner(d, kCab, QStringLiteral("TIPO_RDO"), Value(QStringLiteral("C")));
    F_DECLARACION* f = e.abrir(d);
    const QStringList primera = pantalla(*f);
    e.guion.pasos.push_back({Cierre::Aceptar});
    f->Cmd_Click(3);
    EXPECT_EQ(pantalla(*f), primera);

    // The stored summary says 250 while the page's memory says 999.
    e.registro->cabeceraGuardada->setField(QStringLiteral("COMPENSAR"), Value(Currency::fromUnits(250)));
    auto enMemoria = [&](const char* importe) {
        return [&e, importe](PaginaFalsa& p) {
            e.poner(p.colDatos, kCab, QStringLiteral("COMPENSAR"), Value(QLatin1String(importe)));
        };
    };
    e.guion.pasos.push_back({Cierre::Aceptar, enMemoria("999")});
    f->Cmd_Click(4);
    EXPECT_EQ(f->lblDat(10)->text(), QStringLiteral("250,00"));
    EXPECT_EQ(e.leer(f->colDatos, kCab, QStringLiteral("COMPENSAR")), QStringLiteral("250"));

    // No stored return to read: the set keeps its own summary, and the screen shows it.
    e.registro->cabeceraGuardada = nullptr;
    e.guion.pasos.push_back({Cierre::Aceptar, enMemoria("777")});
    f->Cmd_Click(5);
    EXPECT_EQ(f->lblDat(10)->text(), QStringLiteral("777,00"));
}

} // namespace
