// The filing list: its rows and columns, the selection handed to the filing
// object, the order of the call-backs, failures shown and the list kept.
#include "Entorno.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList titulosVisibles(QTableView* grid) {
    QStringList t;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) t << grid->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

// The visible cells of each row but the name and the year and the payment form: NIF, period,
// model, sequence, result.
QStringList filasVisibles(QTableView* grid) {
    // Gathers the header title of every column that is not hidden, in model order, so comparing
    // with a case's list checks both which columns show and the order they show in.
    QStringList filas;
    // Each row becomes one string of its kept cells joined by '|', for example "12345678Z|1er
    // TRIMESTRE|300|1|RESULTADO CERO", so a whole row is compared at once.
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString titulo = grid->model()->headerData(c, Qt::Horizontal).toString();
            // Columns 1 and 2 are dropped by position. The payment form is dropped by its title:
            // "pago" matches the Spanish "Forma de pago" and "era" the Basque "Ordaintzeko era".
            // No other title in either language contains either piece.
            if (grid->isColumnHidden(c) || c == 1 || c == 2 || titulo.contains(QStringLiteral("pago")) ||
                titulo.contains(QStringLiteral("era")))
                continue;
            celdas << grid->model()->index(r, c).data().toString();
        }
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// Runs once per language. The expected rows are in key order: both 12345678Z returns come before
// 87654321X, and within one NIF model 300 comes before 331.
TEST(ListaPresentaciones, ShowsTheReturnsInKeyOrderWithTheColumnsOfTheLanguage) {
    struct Caso {
        const char* idioma;
        QStringList titulos;
        QStringList filas;
    };
    const Caso casos[] = {
        {"C",
         {"NIF", "Apellidos y nombre o razón social", "Ejercicio", "Periodo", "Modelo", "Secuencia",
          "Resultado", "Forma de pago"},
         {"12345678Z|1er TRIMESTRE|300|1|RESULTADO CERO", "12345678Z|ANUAL|331|1|RESULTADO CERO",
          "87654321X|ANUAL|331|1|A DEVOLVER"}},
        {"E",
         {"IFZ", "Abizenak eta izena edo sozietatearen izena", "Ekitaldia", "Aldia", "Eredua", "Sekuentzia",
          "Emaitza", "Ordaintzeko era"},
         {"12345678Z|1. HIRUHILEKOA|300|1|EMAITZA ZERO", "12345678Z|URTEKOA|331|1|EMAITZA ZERO",
          "87654321X|URTEKOA|331|1|ITZULTZEKO"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ProgramaPresentaciones p(QString::fromLatin1(c.idioma));
        // A model-331 return with a refund, beside one without any amount:
        // only the first is to be refunded, the other is a zero result.
        p.ejecutar(QStringLiteral("INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                                  "RES_DEV) VALUES ('87654321X', '331', '2007', '0', 1, '1250.5')"));
        FakePrompts prompts;
        ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
            QTableView* grid = frm.grdLista();
            EXPECT_EQ(frm.windowTitle(), QStringLiteral("Presentación de declaraciones"));
            EXPECT_TRUE(frm.isModal());
            EXPECT_EQ(titulosVisibles(grid), c.titulos);
            // ASSERT leaves the lambda at once. The width loop below reads rows 0 to 2, so it
            // never runs on a list with fewer rows.
            ASSERT_EQ(grid->model()->rowCount(), 3);
            EXPECT_EQ(filasVisibles(grid), c.filas);
            // Nothing shown is cut: the whole NIF, the period and the result in words.
            for (int col = 0; col < grid->model()->columnCount(); ++col) {
                if (grid->isColumnHidden(col)) continue;
                for (int r = 0; r < 3; ++r)
                    EXPECT_GE(grid->columnWidth(col), grid->fontMetrics().horizontalAdvance(
                                                          grid->model()->index(r, col).data().toString()))
                        << col;
            }
            // Nothing selected: nothing to file.
            EXPECT_FALSE(frm.cmd(0)->isEnabled());
            EXPECT_FALSE(frm.cmd(1)->isEnabled());
            EXPECT_FALSE(frm.cmd(2)->isEnabled());
        });
    }
}

// Row 2 is clicked, then row 0 with the second argument true, and the selection ends with two
// rows. Both cmd(0) and cmd(1) call validar and then realizar. The rows are always listed in list
// order, 12345678Z/300 before 87654321X/331, even though row 2 was picked first.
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
        // The selection is kept before the clicks and inspected only after the list has closed.
        seleccion = frm.colSeleccion();
        frm.cmd(0)->click();
        frm.cmd(1)->click();
    });
    EXPECT_EQ(
        objeto.llamadas,
        (QStringList{"validar I 12345678Z/300,87654321X/331", "realizar I 12345678Z/300,87654321X/331",
                     "validar P 12345678Z/300,87654321X/331", "realizar P 12345678Z/300,87654321X/331"}));
    // The filing object receives the component itself, not a copy of its values.
    EXPECT_EQ(objeto.recibido, &p.gp);
    ASSERT_EQ(seleccion->count(), 2);
    // objectAt and keyAt count from 1, so index 1 is the first selected row and keyAt(i + 1) pairs
    // with columnas[i].
    auto fila = seleccion->objectAt<Collection>(1);
    // The amounts behind the result go with it: the filing checks the row
    // still shows the return stored under its key.
    const char* columnas[] = {
        "NIF",       "NOMBRE",    "EJERCICIO", "PERIODO",        "MODELO",         "SECUENCIA",
        "TIPO_RDO",  "DES_CAS",   "DES_EUS",   "INT_DEM",        "VAR_VAL",        "ENTIDAD",
        "SUCURSAL",  "DC",        "CUENTA",    "FORMA_PAGO_CAS", "FORMA_PAGO_EUS", "DEVENGADO",
        "DEDUCIBLE", "RESULTADO", "INGRESAR",  "COMPENSAR",      "DEVOLVER"};
    // The row carries exactly these 23 columns, in this order, including the hidden ones and the
    // amounts behind the result.
    ASSERT_EQ(fila->count(), int(std::size(columnas)));
    for (int i = 0; i < fila->count(); ++i)
        EXPECT_EQ(fila->keyAt(i + 1), QString::fromLatin1(columnas[i]));
    EXPECT_EQ(fila->text(QStringLiteral("NOMBRE")), QStringLiteral("ARRIETA LASA, MIREN"));
    EXPECT_EQ(fila->text(QStringLiteral("ENTIDAD")), QStringLiteral("2095"));
    EXPECT_EQ(fila->text(QStringLiteral("CUENTA")), QStringLiteral("1234567890"));
    EXPECT_EQ(fila->text(QStringLiteral("SECUENCIA")), QStringLiteral("1"));
    // The period columns describe the period: the filing names the return by them.
    EXPECT_EQ(fila->text(QStringLiteral("DES_CAS")), QStringLiteral("1er TRIMESTRE"));
    EXPECT_EQ(fila->text(QStringLiteral("DES_EUS")), QStringLiteral("1. HIRUHILEKOA"));
    EXPECT_EQ(seleccion->objectAt<Collection>(2)->text(QStringLiteral("DES_CAS")), QStringLiteral("ANUAL"));
}

// Each button has an access key of its own, and the keys answer again once
// a run is over, also one whose parameter dialog was cancelled.
TEST(ListaPresentaciones, AccessKeysAreDistinctAndAnswerAfterACancelledRun) {
    // Runs once per language, because the access keys come from the translated button texts.
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ProgramaPresentaciones p(QString::fromLatin1(idioma));
        FakePrompts prompts;
        ObjetoFalso objeto;
        p.gp.objPresentacion = &objeto;
        // The run as a cancelled one goes: its progress window, the
        // parameter dialog opened and cancelled.
        objeto.alRealizar = [&] {
            p.gp.objProgreso();
            p.gp.MostrarProgreso();
            QDialog dialogo(p.gp.frmPropietario());
            // A zero timer rejects the dialog once its exec loop starts, so exec returns without
            // any input.
            QTimer::singleShot(0, &dialogo, &QDialog::reject);
            dialogo.exec();
            bool fin = false;
            p.gp.FinalizarLista(fin);
        };
        bool cerrada = false;
        // The checks are queued on a zero timer because MostrarLista, below, only returns once the
        // modal list closes. The timer then fires inside the list's own event loop.
        QTimer::singleShot(0, [&] {
            FrmListaPresentaciones* frm = p.gp.frmLista();
            ASSERT_NE(frm, nullptr);
            QSet<QChar> teclas;
            for (int i = 0; i < 4; ++i) {
                const QString t = frm->cmd(i)->text();
                // indexOf gives -1 when a text has no '&', and the ASSERT stops before at(amp + 1)
                // would read the wrong character.
                const int amp = static_cast<int>(t.indexOf(QLatin1Char('&')));
                ASSERT_GE(amp, 0) << t.toStdString();
                teclas.insert(t.at(amp + 1).toUpper());
            }
            // Four buttons yielding four set entries means no two share a key, compared in upper
            // case.
            EXPECT_EQ(teclas.size(), 4);
            PulsarFila(*frm, 0, false);
            // The second button runs the cancelled run. The list must become the active window
            // again within 2000 ms, or the Alt key below would go elsewhere.
            frm->cmd(1)->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == frm; }, 2000));
            // Alt and the exit button's key closes the list.
            const QString salir = frm->cmd(3)->text();
            const QChar tecla = salir.at(salir.indexOf(QLatin1Char('&')) + 1).toUpper();
            QWidget* foco = QApplication::focusWidget();
            EXPECT_TRUE(foco && frm->isAncestorOf(foco));
            // The key goes to the focused widget inside the list. It falls back to the list itself
            // if nothing has focus.
            QTest::keyClick(foco ? foco : frm, static_cast<Qt::Key>(tecla.unicode()), Qt::AltModifier);
            // The key clicks the button as a mouse would, a moment later.
            cerrada = QTest::qWaitFor([&] { return !frm->isVisible(); }, 2000);
            // If the key did not close the list, a click closes it so that MostrarLista returns
            // and the loop goes on. cerrada stays false, and the check after MostrarLista fails.
            if (!cerrada) frm->cmd(3)->click();
        });
        p.gp.MostrarLista();
        EXPECT_TRUE(cerrada);
        // Two calls, validar and realizar, from the single run.
        EXPECT_EQ(objeto.llamadas.size(), 2);
    }
}

// The check's findings come as the editor's do: a refusal as errors, in
// one box titled as errors with the critical icon; warnings asked in one
// Yes/No question, No the default, and only a Yes files. Titles in the
// list's language.
TEST(ListaPresentaciones, RefusalsAndWarningsOfTheValidationAreShown) {
    struct Caso {
        bool booValida;
        int respuesta;
        const char* idioma;
        const char* titulo;
        int estilo;
        bool realizado;
    };
    // A refusal gives one critical box answered with Ok. Warnings give one Yes/No question with
    // the second button, No, as the default. Only the Yes cases expect the run to follow.
    const Caso casos[] = {
        {false, Msg::Ok, "C", "ERROR", Msg::Critical, false},
        {false, Msg::Ok, "E", "AKATSA", Msg::Critical, false},
        {true, Msg::Yes, "C", "AVISO", Msg::YesNo + Msg::Question + Msg::DefaultButton2, true},
        {true, Msg::Yes, "E", "OHARRA", Msg::YesNo + Msg::Question + Msg::DefaultButton2, true},
        {true, Msg::No, "C", "AVISO", Msg::YesNo + Msg::Question + Msg::DefaultButton2, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.booValida << c.respuesta << c.idioma);
        ProgramaPresentaciones p(QLatin1String(c.idioma));
        FakePrompts prompts;
        // The validation texts arrive joined by a newline into a single message.
        prompts.expectMessage(QStringLiteral("Primer texto\nSegundo texto"), c.respuesta);
        ObjetoFalso objeto;
        objeto.booValida = c.booValida;
        objeto.textos = {QStringLiteral("Primer texto"), QStringLiteral("Segundo texto")};
        p.gp.objPresentacion = &objeto;
        ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
            PulsarFila(frm, 1, false);
            frm.cmd(0)->click();
        });
        EXPECT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().title, QLatin1String(c.titulo));
        EXPECT_EQ(prompts.last().style, c.estilo);
        // Only validar is called when the check refuses or the answer is No. realizar follows only
        // on a Yes.
        EXPECT_EQ(objeto.llamadas.size(), c.realizado ? 2 : 1);
    }
}

TEST(ListaPresentaciones, AFailingRunIsShownAndTheListStaysUsable) {
    ProgramaPresentaciones p;
    FakePrompts prompts;
    // The one expected message is the failure text, shown under the list's window title.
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
        // The second click runs normally, so the total is two validar/realizar pairs, four calls.
        // The message count stays at one.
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
            // Read during the run: the list must be disabled while the filing object works.
            habilitadaDuranteLaPresentacion = frm.isEnabled();
            // A return added during the run appears only because booRefrescar asks for a reload,
            // taking the rows from 3 to 4.
            p.ejecutar(
                QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "VALUES ('87654321X', '300', '2007', '2', 1)"));
        };
        PulsarFila(frm, 0, false);
        frm.cmd(0)->click();
        // After the reload the list is enabled again.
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
        // Row 1 is the 12345678Z model-331 return. The payment-form call receives its NIF and its
        // account number.
        PulsarFila(frm, 1, false);
        ASSERT_TRUE(frm.cmd(2)->isEnabled());
        frm.cmd(2)->click();
    });
    EXPECT_EQ(objeto.llamadas, QStringList{"forma 12345678Z 1234567890"});
    EXPECT_EQ(objeto.recibido, &p.gp);
}

// booAbrir succeeds only when both the writing database in strBDEscritura and the reference
// database it is given exist. Each of the first two attempts misses one of them.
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
    // After Cerrar the component reports closed. A second Cerrar throws nothing, and showing the
    // list then throws RuntimeError.
    gp.Cerrar();
    EXPECT_FALSE(gp.booAbierto());
    gp.Cerrar(); // closing twice is harmless
    EXPECT_THROW(gp.MostrarLista(), RuntimeError);
}

// While the servicios hooks are unset, each form call throws RuntimeError.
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
