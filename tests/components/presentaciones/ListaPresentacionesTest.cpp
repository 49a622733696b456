// The filing list: its rows and columns, the selection handed to the filing
// object, the order of the call-backs, failures shown and the list kept.
#include "Entorno.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QStringList titulosVisibles(QTableView* grid) {
    QStringList t;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) t << grid->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

TEST(ListaPresentaciones, ShowsTheReturnsInKeyOrderWithTheColumnsOfTheLanguage) {
    struct Caso {
        const char* idioma;
        QStringList titulos;
    };
    const Caso casos[] = {
        {"C",
         {"NIF", "Apellidos y nombre o razón social", "Ejercicio", "Periodo", "Modelo", "Resultado",
          "Forma de pago"}},
        {"E",
         {"IFZ", "Abizenak eta izena edo sozietatearen izena", "Ekitaldia", "Aldia", "Eredua", "Emaitza",
          "Ordaintzeko era"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ProgramaPresentaciones p(QString::fromLatin1(c.idioma));
        FakePrompts prompts;
        ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
            QTableView* grid = frm.grdLista();
            EXPECT_EQ(frm.windowTitle(), QStringLiteral("Presentación de declaraciones"));
            EXPECT_TRUE(frm.isModal());
            EXPECT_EQ(titulosVisibles(grid), c.titulos);
            ASSERT_EQ(grid->model()->rowCount(), 3);
            QStringList filas;
            for (int r = 0; r < 3; ++r)
                filas << grid->model()->index(r, 0).data().toString() + QLatin1Char('/') +
                             grid->model()->index(r, 4).data().toString();
            EXPECT_EQ(filas, (QStringList{"12345678Z/300", "12345678Z/331", "87654321X/331"}));
            // Nothing selected: nothing to file.
            EXPECT_FALSE(frm.cmd(0)->isEnabled());
            EXPECT_FALSE(frm.cmd(1)->isEnabled());
            EXPECT_FALSE(frm.cmd(2)->isEnabled());
        });
    }
}

TEST(ListaPresentaciones, ASelectionIsValidatedThenFiledWithEveryColumnOfItsRows) {
    ProgramaPresentaciones p;
    FakePrompts prompts;
    ObjetoFalso objeto;
    p.gp.objPresentacion = &objeto;
    CollectionPtr seleccion;
    ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
        PulsarFila(frm, 2, false);
        PulsarFila(frm, 0, true);
        EXPECT_TRUE(frm.cmd(0)->isEnabled());
        EXPECT_FALSE(frm.cmd(2)->isEnabled()) << "the payment form is changed for one row only";
        seleccion = frm.colSeleccion();
        frm.cmd(0)->click();
        frm.cmd(1)->click();
    });
    EXPECT_EQ(
        objeto.llamadas,
        (QStringList{"validar I 12345678Z/300,87654321X/331", "realizar I 12345678Z/300,87654321X/331",
                     "validar P 12345678Z/300,87654321X/331", "realizar P 12345678Z/300,87654321X/331"}));
    EXPECT_EQ(objeto.recibido, &p.gp);
    ASSERT_EQ(seleccion->count(), 2);
    auto fila = seleccion->objectAt<Collection>(1);
    const char* columnas[] = {
        "NIF",      "NOMBRE",  "EJERCICIO", "PERIODO",        "MODELO",        "SECUENCIA",
        "TIPO_RDO", "DES_CAS", "DES_EUS",   "INT_DEM",        "VAR_VAL",       "ENTIDAD",
        "SUCURSAL", "DC",      "CUENTA",    "FORMA_PAGO_CAS", "FORMA_PAGO_EUS"};
    ASSERT_EQ(fila->count(), int(std::size(columnas)));
    for (int i = 0; i < fila->count(); ++i)
        EXPECT_EQ(fila->keyAt(i + 1), QString::fromLatin1(columnas[i]));
    EXPECT_EQ(fila->text(QStringLiteral("NOMBRE")), QStringLiteral("ARRIETA LASA, MIREN"));
    EXPECT_EQ(fila->text(QStringLiteral("ENTIDAD")), QStringLiteral("2095"));
    EXPECT_EQ(fila->text(QStringLiteral("CUENTA")), QStringLiteral("1234567890"));
    EXPECT_EQ(fila->text(QStringLiteral("SECUENCIA")), QStringLiteral("1"));
}

TEST(ListaPresentaciones, RefusalsAndWarningsOfTheValidationAreShown) {
    struct Caso {
        bool booValida;
        int estilo;
        bool realizado;
    };
    const Caso casos[] = {{false, Msg::Information, false}, {true, Msg::Exclamation, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.booValida);
        ProgramaPresentaciones p;
        FakePrompts prompts;
        prompts.expectMessage(QStringLiteral("Primer texto\nSegundo texto"));
        ObjetoFalso objeto;
        objeto.booValida = c.booValida;
        objeto.textos = {QStringLiteral("Primer texto"), QStringLiteral("Segundo texto")};
        p.gp.objPresentacion = &objeto;
        ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
            PulsarFila(frm, 1, false);
            frm.cmd(0)->click();
        });
        EXPECT_EQ(prompts.last().title, QStringLiteral("Presentación de declaraciones"));
        EXPECT_EQ(prompts.last().style, c.estilo);
        EXPECT_EQ(objeto.llamadas.size(), c.realizado ? 2 : 1);
    }
}

TEST(ListaPresentaciones, AFailingRunIsShownAndTheListStaysUsable) {
    ProgramaPresentaciones p;
    FakePrompts prompts;
    prompts.expectMessage(QStringLiteral("Fallo de la presentación"));
    ObjetoFalso objeto;
    objeto.booFallarRealizar = true;
    p.gp.objPresentacion = &objeto;
    ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
        PulsarFila(frm, 0, false);
        frm.cmd(1)->click();
        EXPECT_EQ(prompts.last().title, QStringLiteral("Presentación de declaraciones"));
        EXPECT_TRUE(frm.isVisible());
        EXPECT_TRUE(frm.isEnabled());
        objeto.booFallarRealizar = false;
        frm.cmd(1)->click();
    });
    EXPECT_EQ(objeto.llamadas.size(), 4);
    EXPECT_EQ(prompts.messageCount(), 1);
}

TEST(ListaPresentaciones, TheListIsDisabledDuringARunAndReloadedWhenTheRunSaysSo) {
    ProgramaPresentaciones p;
    FakePrompts prompts;
    ObjetoFalso objeto;
    objeto.booRefrescar = true;
    bool habilitadaDuranteLaPresentacion = true;
    p.gp.objPresentacion = &objeto;
    ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
        objeto.alRealizar = [&] {
            habilitadaDuranteLaPresentacion = frm.isEnabled();
            p.ejecutar(
                QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "VALUES ('87654321X', '300', '2007', '2', 1)"));
        };
        PulsarFila(frm, 0, false);
        frm.cmd(0)->click();
        EXPECT_EQ(frm.grdLista()->model()->rowCount(), 4);
        EXPECT_TRUE(frm.isEnabled());
    });
    EXPECT_FALSE(habilitadaDuranteLaPresentacion);
}

TEST(ListaPresentaciones, ThePaymentFormOfOneRowIsChangedThroughTheFilingObject) {
    ProgramaPresentaciones p;
    FakePrompts prompts;
    ObjetoFalso objeto;
    p.gp.objPresentacion = &objeto;
    ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
        PulsarFila(frm, 1, false);
        ASSERT_TRUE(frm.cmd(2)->isEnabled());
        frm.cmd(2)->click();
    });
    EXPECT_EQ(objeto.llamadas, QStringList{"forma 12345678Z 1234567890"});
    EXPECT_EQ(objeto.recibido, &p.gp);
}

TEST(ListaPresentaciones, OpeningNeedsBothDatabasesAndCerrarClosesTheComponent) {
    ProgramaPresentaciones p;
    FakePrompts prompts;
    GestorPresentacionesImpl gp;
    gp.strBDEscritura = p.usuario();
    EXPECT_FALSE(gp.booAbrir(p.carpeta.file(QStringLiteral("NOESTA.MDB"))));
    gp.strBDEscritura = p.carpeta.file(QStringLiteral("NOESTA.MDB"));
    EXPECT_FALSE(gp.booAbrir(p.referencia()));
    gp.strBDEscritura = p.usuario();
    EXPECT_TRUE(gp.booAbrir(p.referencia()));
    gp.Cerrar();
    EXPECT_FALSE(gp.booAbierto());
    gp.Cerrar(); // closing twice is harmless
    EXPECT_THROW(gp.MostrarLista(), RuntimeError);
}

TEST(ListaPresentaciones, TheFormsOfTheFilingPartFailAsNotImplementedWhileUnset) {
    ProgramaPresentaciones p;
    VentanaProgreso* v = nullptr;
    bool cancelar = false;
    EXPECT_THROW(p.gp.MostrarDialogoParametros(), RuntimeError);
    EXPECT_THROW(p.gp.MostrarDatosBancarios(v), RuntimeError);
    EXPECT_THROW(p.gp.MostrarFormaPago(), RuntimeError);
    EXPECT_THROW(p.gp.ElegirFormaPagoConjunta(1, 1, cancelar, v), RuntimeError);
    // Set, they receive the component and its values.
    p.gp.servicios.DialogoParametros = [](GestorPresentaciones& g, QWidget*) {
        g.objDialogoParametros().booAceptarPulsado = true;
    };
    p.gp.MostrarDialogoParametros();
    EXPECT_TRUE(p.gp.objDialogoParametros().booAceptarPulsado);
}

} // namespace
