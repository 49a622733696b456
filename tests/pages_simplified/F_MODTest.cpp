// The module grids of models 310 and 391, opened offscreen on the program's
// databases: the grid's rows are the activity's modules as its page computes
// them (a seasonal and a non-seasonal activity of each model, worked out by
// hand from the 2007 figures of the reference tables), every amount column
// adding up to the page's figure with a carried cent told under the grid;
// amounts and units in the screen form, columns wide enough for the largest
// amount and for their titles in both languages; the columns by language, the
// labels of the activity, and nothing written.
#include "EntornoPaginas.h"

#include "components/GestorGrid.h"
#include "core/RuntimeError.h"
#include "forms/ServiciosPaginas.h"
#include "library/FuncConversionYColecciones.h"
#include "pages_simplified/F_MOD.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"
#include "support/FakePrompts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Rejilla {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos;
    QString objeto;

    explicit Rejilla(const char* modelo) : objeto(QStringLiteral("DEC_") + QLatin1String(modelo)) {
        datos = e.datosNuevos();
        datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(objeto), objeto);
        poner("DECLARANTE", "NIF", "12345678Z");
        poner("DECLARANTE", "NOMBRE", "PEREZ PEREZ JUAN");
        poner("DECLARACION", "MODELO", modelo);
        poner("DECLARACION", "PERIODO", QLatin1String(modelo) == QLatin1String("310") ? "1" : "0");
        poner("DECLARACION", "EJERCICIO", Value(std::int32_t(2007)));
    }
    void poner(const char* o, const char* c, const Value& v) {
        e.globales->objGestorObjetos->AsignarValor(QLatin1String(o), QLatin1String(c), v,
                                                   *datos->object(QLatin1String(o)));
    }
    void poner(const char* c, const Value& v) { poner(objeto.toLatin1().constData(), c, v); }
    Currency importe(const QString& campo) const {
        return e.globales->objGestorObjetos->vntValor(objeto, campo, *datos->object(objeto)).toCurrency();
    }
    // An activity in row n as its page leaves it: epigraph, units, index and
    // season typed, the page's screen recalculated.
    void actividad(int n, const char* epigrafe, const std::vector<const char*>& unidades, const char* indice,
                   const char* temporada) {
        const QByteArray i = QByteArray::number(n);
        const QString completo = QLatin1String(epigrafe);
        poner(("EPI_SEC_" + i).constData(), "1");
        poner(("EPI_COD_" + i).constData(), Value(completo.mid(1, 5)));
        poner(("EPIGRAFE_" + i).constData(), Value(completo));
        auto importe = [](const char* t) {
            return Value(*t ? Currency::fromPlainText(QLatin1String(t)) : Currency());
        };
        for (size_t m = 0; m < unidades.size(); ++m)
            poner(QStringLiteral("MODULO_%1_%2").arg(m + 1).arg(n).toLatin1().constData(),
                  importe(unidades[m]));
        poner(("IND_CORR_" + i).constData(), importe(indice));
        poner(("ACT_TEMP_" + i).constData(), temporada);
        e.globales->objGestorIVA->CalcularPantalla(
            *datos, objeto == QLatin1String("DEC_310") ? QStringLiteral("F_ACT1") : QStringLiteral("F_ACT3"));
    }

    // The dialog of row n, shown and loaded.
    std::unique_ptr<F_MOD> abrir(const DefinicionRejillaModulos& d, int n, const char* idioma) {
        auto dlg = std::make_unique<F_MOD>(d);
        dlg->strIdioma = QLatin1String(idioma);
        dlg->intEpigrafe = n;
        dlg->colDatos = datos;
        dlg->show();
        return dlg;
    }
};

QStringList celdas(const QTableView* grid, int fila) {
    QStringList r;
    const QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        r << m->data(m->index(fila, c)).toString();
    return r;
}

// The sum of a column as the grid shows it, read back from the screen form.
Currency sumaColumna(const QTableView* grid, int columna) {
    Currency suma;
    const QAbstractItemModel* m = grid->model();
    for (int f = 0; f < m->rowCount(); ++f) {
        QString t = m->data(m->index(f, columna)).toString();
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        if (!t.isEmpty()) suma += Currency::fromPlainText(t);
    }
    return suma;
}

QStringList claves(const DataSet& datos) {
    QStringList r;
    for (const auto& e : datos.entries())
        r << e->key;
    return r;
}

QString visibles(const QTableView* grid) {
    QString r;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        r += grid->isColumnHidden(c) ? QLatin1Char('-') : QLatin1Char('x');
    return r;
}

QString pantalla(const Currency& c) {
    return FuncConversionYColecciones::strCurrencyMEM_PAN(c, true, 2, false);
}

// The grid's rows of an activity are those its page computes. Figures of
// 2007: 167140 and 167210 modules 1500, 2800, 90, 210, 250 with a correction
// index, 167320 the same and 160, 250, 12.50; payment 6 %; the seasonal
// index of type "1" 1.50. Rows: module, units, per unit, amount, corrected
// and (model 310) share of the payment, as shown.
struct Caso {
    const char* nombre;
    const DefinicionRejillaModulos* d;
    const char* epigrafe;
    std::vector<const char*> unidades;
    const char *indice, *temporada;
    std::vector<QStringList> filas;
    const char* campoPagina; // the page's figure the grid adds up to
    const char* figura;      // its amount, by hand
    bool llevado;            // a cent carried from one module to the next
};

const Caso kCasos[] = {
    // 2x1500 + 2800 + 40x90 + 10x210 + 8x250 = 13500; x 0.90 = 12150; x 6 % = 729.00
    {"310SinTemporada",
     &DefinicionRejillaModulos::kMod310,
     "167140",
     {"2", "1", "40", "10", "8"},
     "0.9",
     "",
     {{"1", "2,00", "1.500,00", "3.000,00", "2.700,00", "162,00"},
      {"2", "1,00", "2.800,00", "2.800,00", "2.520,00", "151,20"},
      {"3", "40,00", "90,00", "3.600,00", "3.240,00", "194,40"},
      {"4", "10,00", "210,00", "2.100,00", "1.890,00", "113,40"},
      {"5", "8,00", "250,00", "2.000,00", "1.800,00", "108,00"}},
     "INGR_CAL_1",
     "729",
     false},
    // Seasonal (type "1"): the seasonal index 1.50 in place of the index
    // 0.80: 1500 + 2800 + 10x90 + 2x210 + 4x250 = 6620; x 1.50 = 9930; x 6 % = 595.80
    {"310ConTemporada",
     &DefinicionRejillaModulos::kMod310,
     "167210",
     {"1", "1", "10", "2", "4"},
     "0.8",
     "1",
     {{"1", "1,00", "1.500,00", "1.500,00", "2.250,00", "135,00"},
      {"2", "1,00", "2.800,00", "2.800,00", "4.200,00", "252,00"},
      {"3", "10,00", "90,00", "900,00", "1.350,00", "81,00"},
      {"4", "2,00", "210,00", "420,00", "630,00", "37,80"},
      {"5", "4,00", "250,00", "1.000,00", "1.500,00", "90,00"}},
     "INGR_CAL_1",
     "595.8",
     false},
    // x 0.95: 1500 = 1425.00; 1.01 x 90 = 90.90: 86.355; 0.03 x 210 = 6.30:
    // 5.985; the quota 1517.34. Each rounded alone would add up to 1517.35:
    // the half cent of module 3 is carried into module 4, 5.98.
    {"391SinTemporada",
     &DefinicionRejillaModulos::kMod391,
     "167320",
     {"1", "", "1.01", "0.03"},
     "0.95",
     "",
     {{"1", "1,00", "1.500,00", "1.500,00", "1.425,00"},
      {"2", "", "2.800,00", "", ""},
      {"3", "1,01", "90,00", "90,90", "86,36"},
      {"4", "0,03", "210,00", "6,30", "5,98"},
      {"5", "", "160,00", "", ""},
      {"6", "", "250,00", "", ""},
      {"7", "", "12,50", "", ""}},
     "CUOTA_DEVENG_RS_1",
     "1517.34",
     true},
    // Seasonal on the annual return: its index applies to the derived quota,
    // the index 0.80 gives way: the accrued quota is the modules' 6620.00.
    {"391ConTemporada",
     &DefinicionRejillaModulos::kMod391,
     "167210",
     {"1", "1", "10", "2", "4"},
     "0.8",
     "1",
     {{"1", "1,00", "1.500,00", "1.500,00", "1.500,00"},
      {"2", "1,00", "2.800,00", "2.800,00", "2.800,00"},
      {"3", "10,00", "90,00", "900,00", "900,00"},
      {"4", "2,00", "210,00", "420,00", "420,00"},
      {"5", "4,00", "250,00", "1.000,00", "1.000,00"}},
     "CUOTA_DEVENG_RS_1",
     "6620",
     false},
};

TEST(RejillaModulos, LasFilasSonLasDeLaPagina) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        Rejilla r(c.d->objetoModelo + 4);
        r.actividad(1, c.epigrafe, c.unidades, c.indice, c.temporada);
        const Currency figura = Currency::fromPlainText(QLatin1String(c.figura));
        ASSERT_EQ(r.importe(QLatin1String(c.campoPagina)), figura) << "the page's figure";

        auto dlg = r.abrir(*c.d, 1, "C");
        const QTableView* g = dlg->grdModulos;
        ASSERT_EQ(g->model()->rowCount(), static_cast<int>(c.filas.size()));
        const bool cuenta = c.d == &DefinicionRejillaModulos::kMod310;
        for (size_t f = 0; f < c.filas.size(); ++f) {
            const QStringList todas = celdas(g, static_cast<int>(f));
            QStringList vistas = {todas[0]};
            vistas << todas.mid(5, cuenta ? 5 : 4);
            EXPECT_EQ(vistas, c.filas[f]) << "row " << f + 1;
            EXPECT_FALSE(todas[1].isEmpty()) << "the module's description";
        }
        // The column of the page's figure adds up to it, and the label under the grid shows it.
        EXPECT_EQ(sumaColumna(g, cuenta ? 9 : 8), figura);
        EXPECT_EQ(dlg->LblDat[10]->text(), pantalla(figura));
        EXPECT_EQ(dlg->Lbl[9]->isVisibleTo(dlg.get()), c.llevado);
        if (c.llevado) {
            EXPECT_FALSE(dlg->Lbl[9]->text().isEmpty());
        }
        EXPECT_EQ(r.prompts.messageCount(), 0);
    }
}

TEST(RejillaModulos, Modelo310) {
    Rejilla r("310");
    r.actividad(1, "167140", {"2", "1", "40", "10", "8"}, "1.5", "");
    r.poner("INGR_EPI_6", Value(Currency::fromUnits(75)));
    r.poner("EPI_COD_6", "64680");
    r.poner("EPI_SEC_6", "1");
    r.poner("EPIGRAFE_6", "164680");
    const QStringList antes = claves(*r.datos);

    auto dlg = r.abrir(DefinicionRejillaModulos::kMod310, 1, "C");
    ASSERT_EQ(dlg->grdModulos->model()->rowCount(), 5);
    // Module, descriptions, units, quantity, per unit, amount, corrected and
    // payment; 13500 x 1.5 = 20250, 6 %: 1215.00.
    EXPECT_EQ(celdas(dlg->grdModulos, 0).mid(0, 10),
              (QStringList{"1", "Personal asalariado", "Soldatapeko langileak", "", "", "2,00", "1.500,00",
                           "3.000,00", "4.500,00", "270,00"}));
    EXPECT_EQ(visibles(dlg->grdModulos), "xx-x-xxxxx----");
    EXPECT_EQ(dlg->grdModulos->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Marked: the Spanish description, the Basque unit and the quantity, in bold.
    const QAbstractItemModel* m = dlg->grdModulos->model();
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(m->data(m->index(0, c), Qt::FontRole).value<QFont>().bold(), c == 1 || c == 4 || c == 5)
            << c;
    EXPECT_EQ(dlg->LblDat[0]->text(), "12345678Z");
    // The period by its name.
    EXPECT_EQ(dlg->LblDat[4]->text(), "1er TRIMESTRE");
    EXPECT_EQ(dlg->LblDat[5]->text(), "1");
    EXPECT_EQ(dlg->LblDat[6]->text(), "67140");
    EXPECT_FALSE(dlg->LblDat[7]->text().isEmpty());
    EXPECT_EQ(dlg->LblDat[8]->text(), "N");
    EXPECT_EQ(dlg->LblDat[9]->text(), "S");
    EXPECT_EQ(dlg->LblDat[10]->text(), "1.215,00");
    EXPECT_EQ(dlg->LblDat[11]->text(), "1,50");
    EXPECT_FALSE(dlg->LblDat[12]->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->Lbl[9]->isVisibleTo(dlg.get()));
    // The screen's fields are set up at load.
    EXPECT_EQ(r.e.pantallas->configuradas, QStringList{"F_MOD_310"});
    EXPECT_EQ(r.prompts.messageCount(), 0);
    dlg.reset();

    // Basque: the other description and unit columns.
    dlg = r.abrir(DefinicionRejillaModulos::kMod310, 1, "E");
    EXPECT_EQ(visibles(dlg->grdModulos), "x-x-xxxxxx----");
    EXPECT_EQ(dlg->Lbl[0]->text(), "Aitortzailea:");
    EXPECT_EQ(dlg->LblDat[4]->text(), "1. HIRUHILEKOA");
    EXPECT_GE(dlg->LblDat[4]->width(),
              dlg->LblDat[4]->fontMetrics().horizontalAdvance(dlg->LblDat[4]->text()));
    dlg.reset();

    // The commission row: no correction index, its own amount, no modules.
    dlg = r.abrir(DefinicionRejillaModulos::kMod310, 6, "C");
    EXPECT_EQ(dlg->grdModulos->model()->rowCount(), 0);
    EXPECT_EQ(dlg->Lbl[6]->text(), "");
    EXPECT_EQ(dlg->LblDat[9]->text(), "");
    EXPECT_EQ(dlg->LblDat[11]->text(), "");
    EXPECT_EQ(dlg->LblDat[10]->text(), "75,00");
    dlg.reset();

    // A row without an activity opens with an empty grid.
    dlg = r.abrir(DefinicionRejillaModulos::kMod310, 2, "C");
    EXPECT_EQ(dlg->grdModulos->model()->rowCount(), 0);
    EXPECT_EQ(r.prompts.messageCount(), 0);
    dlg.reset();

    // The dialog only read the data set.
    EXPECT_EQ(claves(*r.datos), antes);
}

TEST(RejillaModulos, Modelo391) {
    Rejilla r("391");
    // An extended epigraph takes the modules of its base: 145300 in 2006,
    // 1500, 2800, 90: 3 x 1500 = 4500 and 10 x 90 = 900, no correction index.
    r.poner("DECLARACION", "EJERCICIO", Value(std::int32_t(2006)));
    r.poner("EPIG_EXT_2", "1");
    r.actividad(2, "1453001", {"3", "", "10"}, "", "");
    EXPECT_EQ(r.importe(QStringLiteral("CUOTA_DEVENG_RS_2")), Currency::fromUnits(5400));

    for (const char* idioma : {"C", "E"}) {
        auto dlg = r.abrir(DefinicionRejillaModulos::kMod391, 2, idioma);
        ASSERT_EQ(dlg->grdModulos->model()->rowCount(), 3) << idioma;
        EXPECT_EQ(celdas(dlg->grdModulos, 0).mid(5, 4),
                  (QStringList{"3,00", "1.500,00", "4.500,00", "4.500,00"}));
        EXPECT_EQ(celdas(dlg->grdModulos, 2).mid(0, 1), QStringList{"3"});
        EXPECT_EQ(celdas(dlg->grdModulos, 2).mid(7, 2), (QStringList{"900,00", "900,00"}));
        EXPECT_EQ(visibles(dlg->grdModulos), QLatin1String(idioma) == "C" ? "xx-x-xxxx---" : "x-x-xxxxx---");
        EXPECT_EQ(dlg->LblDat[4]->text(), QLatin1String(idioma) == "C" ? "ANUAL" : "URTEKOA");
        EXPECT_EQ(dlg->LblDat[6]->text(), "45300-1");
        EXPECT_EQ(dlg->LblDat[9]->text(), "N");
        EXPECT_EQ(dlg->LblDat[10]->text(), "5.400,00");
        EXPECT_EQ(dlg->LblDat[11]->text(), "");
        // 20 % of 5400 in 2006.
        EXPECT_EQ(dlg->LblDat[12]->text(), "1.080,00");
        EXPECT_TRUE(dlg->LblDat[12]->isVisibleTo(dlg.get()));
    }
    EXPECT_EQ(r.e.pantallas->configuradas, (QStringList{"F_MOD_391", "F_MOD_391"}));
    EXPECT_EQ(r.prompts.messageCount(), 0);
}

// A figure of the year the return is for: the 2007 amounts of 141920 are the
// year's own (1550, 2890, 93, 15.50), those of 2006 the earlier ones (1500,
// 2800, 90, 15): the same units give 17405 in 2007 and 16850 in 2006.
TEST(RejillaModulos, LosImportesSonLosDelEjercicio) {
    for (const auto& [ejercicio, porUnidad, total] :
         {std::tuple{2007, "1.550,00", "17405"}, std::tuple{2006, "1.500,00", "16850"}}) {
        SCOPED_TRACE(ejercicio);
        Rejilla r("391");
        r.poner("DECLARACION", "EJERCICIO", Value(std::int32_t(ejercicio)));
        r.actividad(1, "141920", {"1", "2", "100", "50"}, "", "");
        EXPECT_EQ(r.importe(QStringLiteral("CUOTA_DEVENG_RS_1")),
                  Currency::fromPlainText(QLatin1String(total)));
        auto dlg = r.abrir(DefinicionRejillaModulos::kMod391, 1, "C");
        ASSERT_EQ(dlg->grdModulos->model()->rowCount(), 4);
        EXPECT_EQ(celdas(dlg->grdModulos, 0)[6], QLatin1String(porUnidad));
        EXPECT_EQ(sumaColumna(dlg->grdModulos, 8), Currency::fromPlainText(QLatin1String(total)));
    }
}

// Every amount column of both grids has room for the largest amount the
// program takes, and every title for itself, in both languages; the dialog
// stays on a 1280x800 screen.
TEST(RejillaModulos, ColumnasParaElMayorImporte) {
    const QString mayor = QStringLiteral("-99.999.999.999,99");
    for (const DefinicionRejillaModulos* d :
         {&DefinicionRejillaModulos::kMod310, &DefinicionRejillaModulos::kMod391})
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(d->pantalla) + idioma);
            Rejilla r(d->objetoModelo + 4);
            // The most units a module box takes: 9999999.99 x 2800 = 27999999972.00.
            r.actividad(1, "167140", {"", "9999999.99"}, "", "");
            auto dlg = r.abrir(*d, 1, idioma);
            const QTableView* g = dlg->grdModulos;
            const QHeaderView* h = g->horizontalHeader();
            const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            QFont negrita = g->font();
            negrita.setBold(true);
            int ancho = 0;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                if (g->isColumnHidden(c)) continue;
                ancho += g->columnWidth(c);
                const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
                EXPECT_GE(g->columnWidth(c), QFontMetrics(h->font()).horizontalAdvance(titulo) + 2 * margen)
                    << titulo.toStdString();
                // Units and amounts (quantity, per unit, amount, corrected, payment).
                if (c >= 5 && c <= 9) {
                    EXPECT_GE(g->columnWidth(c),
                              QFontMetrics(c == 5 ? negrita : g->font()).horizontalAdvance(mayor) + 4)
                        << titulo.toStdString();
                }
            }
            // The whole grid shows: no column lies beyond its right edge.
            EXPECT_LE(ancho, g->viewport()->width());
            // The largest amount shows whole, thousands points and all.
            EXPECT_EQ(celdas(g, 1).mid(5, 3), (QStringList{"9.999.999,99", "2.800,00", "27.999.999.972,00"}));
            const QRect pantallaDisponible(0, 0, 1280, 800);
            EXPECT_LE(dlg->frameGeometry().width(), pantallaDisponible.width());
            EXPECT_LE(dlg->frameGeometry().height(), pantallaDisponible.height());
        }
}

// No row of the annual grid goes without its correction index: the mark and
// the value show for each of the five activities.
TEST(RejillaModulos, Modelo391MuestraElIndiceEnCadaFila) {
    Rejilla r("391");
    for (int n = 1; n <= 5; ++n) {
        const QByteArray i = QByteArray::number(n);
        r.poner(("EPI_COD_" + i).constData(), "67140");
        r.poner(("EPI_SEC_" + i).constData(), "1");
        r.poner(("EPIGRAFE_" + i).constData(), "167140");
        r.poner(("IND_CORR_" + i).constData(), Value(Currency::fromPlainText("0.9")));
        auto dlg = r.abrir(DefinicionRejillaModulos::kMod391, n, "C");
        EXPECT_EQ(dlg->LblDat[9]->text(), "S") << n;
        EXPECT_EQ(dlg->LblDat[11]->text(), "0,90") << n;
    }
    EXPECT_EQ(r.prompts.messageCount(), 0);
}

// A grid whose rows cannot be loaded: the failure is told under its own
// title and the dialog still opens with its labels.
class RejillaQueFalla : public GestorGrid {
public:
    RejillaQueFalla() : m_real(nuevoGestorGrid()) {}
    void MarcarColumna(int c) override { m_real->MarcarColumna(c); }
    void AgregarBotonSeleccion(const QString& g, int i) override { m_real->AgregarBotonSeleccion(g, i); }
    void AgregarBotonSeleccion(QAbstractButton* b) override { m_real->AgregarBotonSeleccion(b); }
    void FormatearColumna(int c, int a, int al) override { m_real->FormatearColumna(c, a, al); }
    void AgregarFiltro(const QString& c, const QString& o, const Value& v, const QString& d) override {
        m_real->AgregarFiltro(c, o, v, d);
    }
    void QuitarFiltro(const QString& c) override { m_real->QuitarFiltro(c); }
    void AgregarOrigen(const QString& l, const QStringList& c, Origen o) override {
        m_real->AgregarOrigen(
            l, c, []() -> std::vector<DataObjectPtr> { throw RuntimeError(QStringLiteral("Sin filas")); });
        (void)o;
    }
    void Inicializar(GestorPantallasPtr p, GestorConexionesSQLPtr s, ConexionBDPtr b, GestorObjetosPtr o,
                     QWidget* f, const QString& l, const QString& ob, const QString& i,
                     QTableView* g) override {
        m_real->Inicializar(p, s, b, o, f, l, ob, i, g);
    }
    QString strIdioma() const override { return m_real->strIdioma(); }
    void strIdioma(const QString& i) override { m_real->strIdioma(i); }
    void LimpiarClavesSeleccion() override { m_real->LimpiarClavesSeleccion(); }
    void AgregarClaveSeleccion(const Value& v) override { m_real->AgregarClaveSeleccion(v); }
    void CargarFilas(const QStringList& o, int& e) override { m_real->CargarFilas(o, e); }
    int lngNumeroFilas() const override { return m_real->lngNumeroFilas(); }
    int lngFilaSeleccionada() const override { return m_real->lngFilaSeleccionada(); }
    DataObjectPtr colFilas(int f) const override { return m_real->colFilas(f); }
    void CambiarSeleccion(QTableView* g, int f) override { m_real->CambiarSeleccion(g, f); }

private:
    std::unique_ptr<GestorGrid> m_real;
};

TEST(RejillaModulos, UnasFilasQueNoSeCarganSeDicenYElDialogoSeAbre) {
    Rejilla r("310");
    r.actividad(1, "167140", {"1"}, "", "");
    r.prompts.expectMessage("");
    F_MOD dlg(DefinicionRejillaModulos::kMod310, std::make_unique<RejillaQueFalla>());
    dlg.strIdioma = QStringLiteral("C");
    dlg.intEpigrafe = 1;
    dlg.colDatos = r.datos;
    dlg.show();
    EXPECT_EQ(r.prompts.last().title, "Cargar Grid");
    EXPECT_TRUE(r.prompts.last().text.contains(QStringLiteral("Sin filas")));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.grdModulos->model()->rowCount(), 0);
    EXPECT_EQ(dlg.LblDat[6]->text(), "67140");
}
} // namespace

namespace {
// The pages reach the grids through the page registry by screen name.
TEST(RejillaModulos, SeAbreDesdeElRegistroDePaginas) {
    Rejilla r("391");
    RegistrarPaginasSimplificadas();
    r.poner("DECLARACION", "EJERCICIO", Value(std::int32_t(2006)));
    QString abierta;
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<F_MOD*>(QApplication::activeModalWidget())) {
            abierta = QString::fromLatin1(dlg->definicion().pantalla) + QLatin1Char('/') +
                      QString::number(dlg->intEpigrafe);
            dlg->cmd[0]->click();
        }
    });
    serviciosPaginas().abrirRejillaModulos(nullptr, QStringLiteral("F_MOD_391"), r.datos, 3,
                                           QStringLiteral("E"));
    EXPECT_EQ(abierta, "F_MOD_391/3");
    EXPECT_THROW(serviciosPaginas().abrirRejillaModulos(nullptr, QStringLiteral("F_MOD_300"), r.datos, 1,
                                                        QStringLiteral("C")),
                 RuntimeError);
}
} // namespace
