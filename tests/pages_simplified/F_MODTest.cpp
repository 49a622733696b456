// The module grids of models 310 and 391, opened offscreen on the program's
// databases with a few stored module rows: the rows of the activity's
// return and epigraph, the columns by language, the labels of the activity,
// and nothing written.
#include "EntornoPaginas.h"

#include "core/RuntimeError.h"
#include "forms/ServiciosPaginas.h"
#include "pages_simplified/F_MOD.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"
#include "support/FakePrompts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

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
        // A module table of the user database as start-up leaves it: the
        // epigraph 167140 with a correction index, the base 145300 of an
        // extended epigraph, and a module that does not apply.
        e.usuario->execScript(QStringLiteral(
            "INSERT INTO EPIG_310 (EJERCICIO, EPIGRAFE, MODULO, CODIGO_MODULO, IMPORTE_UNIDAD, "
            "INDICE_CORRECTOR)"
            " VALUES ('2007', '167140', 1, '1', '1500', 1), ('2007', '167140', 2, '3', '12.5', 1),"
            " ('2007', '167140', 3, '', '0', 1), ('2006', '167140', 1, '1', '999', 1);"
            "INSERT INTO EPIG_391 (EJERCICIO, EPIGRAFE, MODULO, CODIGO_MODULO, IMPORTE_UNIDAD, "
            "INDICE_CORRECTOR)"
            " VALUES ('2006', '145300', 1, '1', '1500', 0), ('2006', '145300', 7, '4', '90', 0);"));
    }
    void poner(const char* o, const char* c, const Value& v) {
        e.globales->objGestorObjetos->AsignarValor(QLatin1String(o), QLatin1String(c), v,
                                                   *datos->object(QLatin1String(o)));
    }
    void poner(const char* c, const Value& v) { poner(objeto.toLatin1().constData(), c, v); }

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

// A stored model-310 return of the first quarter of 2007 with the activity
// 167140 in row 1, and the same activity in a return of the second quarter.
void guardar310(Database& bd) {
    bd.execScript(QStringLiteral(
        "INSERT INTO DEC_310 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, EPI_COD_1, EPI_SEC_1, "
        "EPIGRAFE_1,"
        " MODULO_1_1, MODULO_2_1, MODULO_3_1, IND_CORR_1, PORCEN_EPI_1)"
        " VALUES ('12345678Z', '310', '2007', '1', 1, '67140', '1', '167140', '2', '80', '7', '1.5', '4'),"
        " ('12345678Z', '310', '2007', '2', 1, '67140', '1', '167140', '5', '5', '0', '1', '4');"));
}

TEST(RejillaModulos, Modelo310) {
    Rejilla r("310");
    guardar310(*r.e.usuario);
    r.poner("DECLARACION", "EJERCICIO", Value(std::int32_t(2007)));
    r.poner("DECLARACION", "PERIODO", "1");
    r.poner("EPI_COD_1", "67140");
    r.poner("EPI_SEC_1", "1");
    r.poner("EPIGRAFE_1", "167140");
    r.poner("IND_CORR_1", Value(Currency::fromPlainText("1.5")));
    r.poner("INGR_CAL_1", Value(Currency::fromPlainText("1234.5")));
    r.poner("INGR_EPI_6", Value(Currency::fromUnits(75)));
    r.poner("EPI_COD_6", "64680");
    r.poner("EPI_SEC_6", "1");
    r.poner("EPIGRAFE_6", "164680");
    const QStringList antes = claves(*r.datos);

    auto dlg = r.abrir(DefinicionRejillaModulos::kMod310, 1, "C");
    ASSERT_EQ(dlg->grdModulos->model()->rowCount(), 2);
    // Module, descriptions, units, quantity, per unit; by hand: 2 x 1500 =
    // 3000, corrected x 1.5 = 4500, 4 % of it = 180; 80 x 12.5 = 1000,
    // 1500, 60. The module that does not apply and the second quarter's
    // return are not there.
    EXPECT_EQ(celdas(dlg->grdModulos, 0).mid(0, 10),
              (QStringList{"1", "Personal asalariado", "Soldatapeko langileak", "", "", "2,00", "1.500,00",
                           "3.000,00", "4.500,00", "180,00"}));
    EXPECT_EQ(celdas(dlg->grdModulos, 1).mid(5, 5),
              (QStringList{"80,00", "12,50", "1.000,00", "1.500,00", "60,00"}));
    EXPECT_EQ(visibles(dlg->grdModulos), "xx-x-xxxxx----");
    EXPECT_EQ(dlg->grdModulos->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(dlg->LblDat[0]->text(), "12345678Z");
    EXPECT_EQ(dlg->LblDat[5]->text(), "1");
    EXPECT_EQ(dlg->LblDat[6]->text(), "67140");
    EXPECT_FALSE(dlg->LblDat[7]->text().isEmpty());
    EXPECT_EQ(dlg->LblDat[8]->text(), "N");
    EXPECT_EQ(dlg->LblDat[9]->text(), "S");
    EXPECT_EQ(dlg->LblDat[10]->text(), "1.234,50");
    EXPECT_EQ(dlg->LblDat[11]->text(), "1,50");
    EXPECT_FALSE(dlg->LblDat[12]->isVisibleTo(dlg.get()));
    EXPECT_EQ(r.prompts.messageCount(), 0);
    dlg.reset();

    // Basque: the other description and unit columns.
    dlg = r.abrir(DefinicionRejillaModulos::kMod310, 1, "E");
    EXPECT_EQ(visibles(dlg->grdModulos), "x-x-xxxxxx----");
    EXPECT_EQ(dlg->Lbl[0]->text(), "Aitortzailea:");
    dlg.reset();

    // The commission row: no correction index, its own amount, no modules.
    dlg = r.abrir(DefinicionRejillaModulos::kMod310, 6, "C");
    EXPECT_EQ(dlg->grdModulos->model()->rowCount(), 0);
    EXPECT_EQ(dlg->Lbl[6]->text(), "");
    EXPECT_EQ(dlg->LblDat[9]->text(), "");
    EXPECT_EQ(dlg->LblDat[11]->text(), "");
    EXPECT_EQ(dlg->LblDat[10]->text(), "75,00");
    dlg.reset();

    // The dialog only read the data set.
    EXPECT_EQ(claves(*r.datos), antes);
}

TEST(RejillaModulos, Modelo391) {
    Rejilla r("391");
    // An extended epigraph takes the rows of its base; a return of any
    // period of the year is read (the annual return has one).
    r.e.usuario->execScript(QStringLiteral(
        "INSERT INTO DEC_391 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, EPI_COD_2, EPI_SEC_2, "
        "EPIG_EXT_2,"
        " EPIGRAFE_2, MODULO_1_2, MODULO_7_2, IND_CORR_2)"
        " VALUES ('12345678Z', '391', '2006', '0', 1, '45300', '1', '1', '1453001', '3', '10', '0');"));
    r.poner("DECLARACION", "EJERCICIO", Value(std::int32_t(2006)));
    r.poner("DECLARACION", "PERIODO", "4");
    r.poner("EPI_COD_2", "45300");
    r.poner("EPI_SEC_2", "1");
    r.poner("EPIG_EXT_2", "1");
    r.poner("EPIGRAFE_2", "1453001");
    r.poner("CUOTA_DEVENG_RS_2", Value(Currency::fromUnits(5400)));
    r.poner("CAL_CTA_MIN_RS_2", Value(Currency()));

    for (const char* idioma : {"C", "E"}) {
        auto dlg = r.abrir(DefinicionRejillaModulos::kMod391, 2, idioma);
        ASSERT_EQ(dlg->grdModulos->model()->rowCount(), 2) << idioma;
        // 3 x 1500 = 4500 and 10 x 90 = 900, no correction index.
        EXPECT_EQ(celdas(dlg->grdModulos, 0).mid(5, 4),
                  (QStringList{"3,00", "1.500,00", "4.500,00", "4.500,00"}));
        EXPECT_EQ(celdas(dlg->grdModulos, 1).mid(0, 1), QStringList{"7"});
        EXPECT_EQ(celdas(dlg->grdModulos, 1).mid(7, 2), (QStringList{"900,00", "900,00"}));
        EXPECT_EQ(visibles(dlg->grdModulos), QLatin1String(idioma) == "C" ? "xx-x-xxxx---" : "x-x-xxxxx---");
        EXPECT_EQ(dlg->LblDat[6]->text(), "45300-1");
        EXPECT_EQ(dlg->LblDat[9]->text(), "N");
        EXPECT_EQ(dlg->LblDat[10]->text(), "5.400,00");
        EXPECT_EQ(dlg->LblDat[11]->text(), "");
        EXPECT_EQ(dlg->LblDat[12]->text(), "");
        EXPECT_TRUE(dlg->LblDat[12]->isVisibleTo(dlg.get()));
    }
    EXPECT_EQ(r.prompts.messageCount(), 0);
}

// No row of the annual grid goes without its correction index: the mark and
// the value show for each of the five activities.
TEST(RejillaModulos, Modelo391MuestraElIndiceEnCadaFila) {
    Rejilla r("391");
    r.poner("DECLARACION", "EJERCICIO", Value(std::int32_t(2007)));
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

TEST(RejillaModulos, UnaListaQueNoSeLeeSeDiceYElDialogoSeAbre) {
    Rejilla r("310");
    r.poner("DECLARACION", "EJERCICIO", Value(std::int32_t(2007)));
    r.poner("EPIGRAFE_1", "167140");
    r.e.usuario->execScript(QStringLiteral("DROP VIEW LST_MOD_310_1;"));
    r.prompts.expectMessage("");
    auto dlg = r.abrir(DefinicionRejillaModulos::kMod310, 1, "C");
    EXPECT_EQ(r.prompts.last().title, "Cargar Grid");
    EXPECT_TRUE(dlg->isVisible());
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
