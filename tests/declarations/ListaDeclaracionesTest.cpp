// The returns list in a started program: reached from the declarant list,
// a new return through the period dialog (stored with its sequence number,
// listed, selected and opened in the editor), the carry-forward question,
// the deletion over every table, the filters and the language, and the
// result each return is listed, summed up and announced with.
#include "../declarants/Entorno.h"
#include "../declarants/Teclado.h"
#include "../iva/Liquidaciones310.h"
#include "../iva/Liquidaciones391.h"
#include "../iva/LiquidacionesAnuales.h"
#include "DatosDeclaracion.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarations/AvisosNuevaDeclaracion.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/F_DECLARACION_LISTA.h"
#include "declarations/F_PERIODO.h"
#include "declarations/MovimientosDeclaracion.h"
#include "declarations/RegistroDeclaraciones.h"
#include "declarations/clsDeclaracion.h"
#include "forms/ServiciosDeclaraciones.h"
#include "pages/PaginaDeclaracion.h"
#include "pages_general/RegistroPaginasGenerales.h"

#include "components/GestorConexionesSQL.h"
#include "components/GestorGrid.h"
#include "core/Database.h"
#include "startup/CopiasSeguridad.h"
#include "startup/Mdi.h"
#include "support/EsquemaAnterior.h"
#include "support/FakePrompts.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString kNif = QStringLiteral("12345678Z");

// The editor stand-in: records what it was given and closes when told.
struct Editor {
    Editor() {
        serviciosDeclaraciones().abrirEditor = [this](QWidget*, const ServiciosDeclaraciones::Editor& e,
                                                      ServiciosDeclaraciones::AlCerrar alCerrar) {
            ++aperturas;
            datos = e;
            cerrar = std::move(alCerrar);
            return true;
        };
    }
    int aperturas = 0;
    ServiciosDeclaraciones::Editor datos;
    ServiciosDeclaraciones::AlCerrar cerrar;
    void Cerrar() {
        auto c = std::move(cerrar);
        cerrar = nullptr;
        c(datos.colDatos);
    }
};

F_DECLARACION_LISTA* listaAbierta(Programa& p) {
    for (QMdiSubWindow* w : p.mdi->mdiArea->subWindowList())
        if (auto* l = qobject_cast<F_DECLARACION_LISTA*>(w->widget())) return l;
    return nullptr;
}

// The declarant list, Declaraciones on the declarant: the returns list.
F_DECLARACION_LISTA* Abrir(Programa& p, const QString& nif = kNif) {
    RegistrarDeclaraciones();
    F_DECLARANTE_LISTA* l = p.Abrir();
    l->PosicionarNif(nif);
    Teclado::clic(l->Cmd[3]);
    Esperar([&] { return listaAbierta(p) != nullptr; });
    return listaAbierta(p);
}

// Nueva answered in the period dialog with the year and period entries given.
void Nueva(F_DECLARACION_LISTA* l, int ejercicio, int periodo) {
    DialogDriver d;
    d.then(QStringLiteral("F_PERIODO"), [=](QWidget* w) {
        auto* f = static_cast<F_PERIODO*>(w);
        f->cbo[1]->setCurrentIndex(ejercicio);
        f->cbo[0]->setCurrentIndex(periodo);
        f->Cmd[0]->click();
    });
    Teclado::clic(l->Cmd[0]);
    EXPECT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }));
}

int contar(Programa& p, const QString& tabla) {
    return p.usuario()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DEC_NIF = ?").arg(tabla), {Value(kNif)})
        .toInt();
}

QString seleccion(F_DECLARACION_LISTA* l, const char* campo) {
    const int fila = l->grid().lngFilaSeleccionada();
    return fila > 0 ? l->grid().colFilas(fila)->text(QLatin1String(campo)) : QString();
}

} // namespace

TEST(F_DECLARACION_LISTA, NuevaDesdeLaListaDeDeclarantesHastaElEditor) {
    FakePrompts prompts;
    Programa p;
    Editor editor;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    F_DECLARACION_LISTA* l = Abrir(p);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->lblDat[1]->text(), kNif);
    EXPECT_EQ(l->lblDat[0]->text(), QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    EXPECT_EQ(l->grid().lngNumeroFilas(), 0);
    // An empty list: Modificar, Borrar and Copiar do nothing.
    for (int i : {1, 2, 5})
        l->Cmd_Click(i);
    EXPECT_EQ(editor.aperturas, 0);

    // General regime, 2007, first quarter: a model-300 return under sequence 1.
    Nueva(l, 2, 0);
    EXPECT_EQ(contar(p, "DECLARACIONES"), 1);
    EXPECT_EQ(contar(p, "DEC_300"), 1);
    EXPECT_EQ(l->grid().lngNumeroFilas(), 1);
    EXPECT_EQ(seleccion(l, "MODELO"), QStringLiteral("300"));
    EXPECT_EQ(seleccion(l, "SECUENCIA"), QStringLiteral("1"));
    // Opened in the editor by its key; the list waits, disabled.
    ASSERT_EQ(editor.aperturas, 1);
    EXPECT_FALSE(editor.datos.booSimplificado);
    EXPECT_EQ(Campo(*editor.datos.colDatos, "DECLARACION", "PERIODO"), QStringLiteral("1"));
    EXPECT_TRUE(l->booEditorAbierto());
    EXPECT_FALSE(l->isEnabled());
    l->close();
    EXPECT_EQ(listaAbierta(p), l); // no leaving while the editor is open
    editor.Cerrar();
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(seleccion(l, "SECUENCIA"), QStringLiteral("1"));

    // A second one of the same key gets the next number.
    Nueva(l, 2, 0);
    editor.Cerrar();
    EXPECT_EQ(contar(p, "DECLARACIONES"), 2);
    EXPECT_EQ(l->grid().lngNumeroFilas(), 2);
    EXPECT_EQ(seleccion(l, "SECUENCIA"), QStringLiteral("2"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(F_DECLARACION_LISTA, CancelarNoGuardaNada) {
    FakePrompts prompts;
    Programa p;
    Editor editor;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    F_DECLARACION_LISTA* l = Abrir(p);
    const DataSetPtr antes = l->colDatos;
    DialogDriver d;
    d.then(QStringLiteral("F_PERIODO"), [](QWidget* w) { static_cast<F_PERIODO*>(w)->Cmd[1]->click(); });
    Teclado::clic(l->Cmd[0]);
    EXPECT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(contar(p, "DECLARACIONES"), 0);
    EXPECT_EQ(l->colDatos, antes);
    EXPECT_EQ(editor.aperturas, 0);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// A new return whose sequence number cannot be worked out is told once, in
// the user's language, by the record that met the failure; nothing is stored
// and no editor opens.
TEST(F_DECLARACION_LISTA, UnaNuevaQueFallaLoDiceEnUnaSolaCaja) {
    for (const auto& [idioma, texto] : {std::pair{"C", "No se ha podido calcular el número de secuencia.\n"},
                                        std::pair{"E", "Ezin izan da sekuentzia-zenbakia kalkulatu.\n"}}) {
        SCOPED_TRACE(idioma);
        FakePrompts prompts;
        Programa p(QString::fromLatin1(idioma));
        Editor editor;
        p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
        F_DECLARACION_LISTA* l = Abrir(p);
        p.usuario().exec(QStringLiteral("ALTER TABLE DECLARACIONES RENAME TO DECLARACIONES_FUERA"));
        prompts.expectMessage(QString::fromUtf8(texto));
        Nueva(l, 2, 0);
        EXPECT_EQ(prompts.messageCount(), 1);
        EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("DECLARACIONES")))
            << prompts.last().text.toStdString();
        EXPECT_EQ(prompts.last().title, QStringLiteral("Calcular secuencia"));
        EXPECT_EQ(editor.aperturas, 0);
        p.usuario().exec(QStringLiteral("ALTER TABLE DECLARACIONES_FUERA RENAME TO DECLARACIONES"));
        EXPECT_EQ(contar(p, "DECLARACIONES"), 0);
    }
}

TEST(F_DECLARACION_LISTA, CompensarElPeriodoAnteriorSeGuarda) {
    FakePrompts prompts;
    Programa p;
    Editor editor;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    // The annual return of 2006 left 250 euros to compensate.
    p.usuario().exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                       "VALUES (?, '390', '2006', '0', 1)"),
        {Value(kNif)});
    p.usuario().exec(
        QStringLiteral("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, A_COMP) "
                       "VALUES (?, '390', '2006', '0', 1, '250')"),
        {Value(kNif)});
    F_DECLARACION_LISTA* l = Abrir(p);
    prompts.expectMessage(QStringLiteral("250,00"), Msg::Yes);
    Nueva(l, 2, 0);
    EXPECT_EQ(p.usuario()
                  .scalar(QStringLiteral(
                              "SELECT CUOTA_COMP FROM DECLARACIONES WHERE MODELO = '300' AND DEC_NIF = ?"),
                          {Value(kNif)})
                  .toText(),
              QStringLiteral("250"));
    editor.Cerrar();
}

TEST(F_DECLARACION_LISTA, BorrarQuitaLaDeclaracionDeTodasLasTablas) {
    FakePrompts prompts;
    Programa p;
    Editor editor;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    F_DECLARACION_LISTA* l = Abrir(p);
    Nueva(l, 2, 0);
    editor.Cerrar();
    Nueva(l, 2, 1);
    editor.Cerrar();
    ASSERT_EQ(contar(p, "DEC_300"), 2);
    // No: nothing changes.
    prompts.expectMessage(QStringLiteral("¿Desea borrar la declaración seleccionada?"), Msg::No);
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Borrar declaración: 2007-300-2º TRIMESTRE"));
    EXPECT_EQ(contar(p, "DECLARACIONES"), 2);
    // Yes: gone from every table, the list reloaded.
    prompts.expectMessage(QString(), Msg::Yes);
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(contar(p, "DECLARACIONES"), 1);
    EXPECT_EQ(contar(p, "DEC_300"), 1);
    EXPECT_EQ(l->grid().lngNumeroFilas(), 1);
    // A return that lost its model row can still be deleted.
    p.usuario().exec(QStringLiteral("DELETE FROM DEC_300"));
    l->grdDeclaraciones->selectRow(0);
    prompts.expectMessage(QString(), Msg::Yes);
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(contar(p, "DECLARACIONES"), 0);
    EXPECT_EQ(l->grid().lngNumeroFilas(), 0);
}

// After a deletion the list shows no row highlighted; the grid that gets
// the focus back makes its first row current, which is no choice of the
// user's: Modificar, Borrar and Copiar stay off and act on nothing.
TEST(F_DECLARACION_LISTA, TrasBorrarLosBotonesNoActuanSobreUnaFilaNoElegida) {
    FakePrompts prompts;
    Programa p;
    Editor editor;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    F_DECLARACION_LISTA* l = Abrir(p);
    for (int periodo : {0, 1, 2}) {
        Nueva(l, 2, periodo);
        editor.Cerrar();
    }
    // The question that deletes defaults to No.
    prompts.expectMessage(QStringLiteral("¿Desea borrar la declaración seleccionada?"), Msg::Yes);
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(Msg::defaultButtonOf(prompts.last().style), 1);
    EXPECT_EQ(Msg::buttonsOf(prompts.last().style), Msg::YesNo);
    ASSERT_EQ(contar(p, "DECLARACIONES"), 2);

    // The grid gets the focus back (as after the question's box): its first row becomes current.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(l->grdDeclaraciones, &entra);
    ASSERT_TRUE(l->grdDeclaraciones->currentIndex().isValid());
    EXPECT_FALSE(l->grdDeclaraciones->selectionModel()->hasSelection());
    EXPECT_EQ(l->grid().lngFilaSeleccionada(), 0);
    for (int i : {1, 2, 5}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(l->Cmd[i]->isEnabled());
        l->Cmd_Click(i); // a box would fail the test
    }
    EXPECT_EQ(editor.aperturas, 3);
    EXPECT_EQ(contar(p, "DECLARACIONES"), 2);

    // A row the user picks is the one they act on.
    QTest::keyClick(l->grdDeclaraciones, Qt::Key_Down);
    EXPECT_EQ(l->grid().lngFilaSeleccionada(), 2);
    EXPECT_TRUE(l->Cmd[2]->isEnabled());
    prompts.expectMessage(QString(), Msg::No);
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Borrar declaración: 2007-300-2º TRIMESTRE"));
}

// What a cell of the grid shows.
QString mostrado(F_DECLARACION_LISTA* l, int fila, const char* campo) {
    const int columna = static_cast<int>(varGlobal()
                                             .objGestorObjetos->lstNombresCampos(QStringLiteral("CABECERA"))
                                             .indexOf(QLatin1String(campo)));
    const QModelIndex i = l->grdDeclaraciones->model()->index(fila - 1, columna);
    auto* d = qobject_cast<QStyledItemDelegate*>(l->grdDeclaraciones->itemDelegateForIndex(i));
    return d ? d->displayText(i.data(), QLocale()) : QStringLiteral("<no delegate>");
}

// The list shows amounts as every screen does and the filing mark in words.
TEST(F_DECLARACION_LISTA, ImportesComoEnPantallaYLaMarcaDePresentadaEnPalabras) {
    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        FakePrompts prompts;
        Programa p(idioma);
        p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
        const char* filas[][3] = {{"1", "1430.3", "I"}, {"2", "-1234567.891", ""}, {"3", "0", "P"}};
        for (const auto& f : filas) {
            p.usuario().exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                                            "SECUENCIA, DESTINO) VALUES (?, '300', '2007', ?, 1, ?)"),
                             {Value(kNif), Value(QLatin1String(f[0])), Value(QLatin1String(f[2]))});
            p.usuario().exec(
                QStringLiteral("INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                               "RESULTADO, INGRESAR) VALUES (?, '300', '2007', ?, 1, ?, ?)"),
                {Value(kNif), Value(QLatin1String(f[0])), Value(QLatin1String(f[1])),
                 Value(QLatin1String(f[1]))});
        }
        F_DECLARACION_LISTA* l = Abrir(p);
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->grid().lngNumeroFilas(), 3);
        const bool c = idioma == QLatin1String("C");
        EXPECT_EQ(mostrado(l, 1, "RESULTADO"), QStringLiteral("1.430,30"));
        EXPECT_EQ(mostrado(l, 1, "INGRESAR"), QStringLiteral("1.430,30"));
        EXPECT_EQ(mostrado(l, 2, "RESULTADO"), QStringLiteral("-1.234.567,89"));
        EXPECT_EQ(mostrado(l, 3, "RESULTADO"), QString()); // a zero is left blank, as on the screens
        EXPECT_EQ(mostrado(l, 1, "DESTINO"), QStringLiteral("INTERNET"));
        EXPECT_EQ(mostrado(l, 2, "DESTINO"),
                  c ? QStringLiteral("NO PRESENTADA") : QStringLiteral("AURKEZTU GABEA"));
        EXPECT_EQ(mostrado(l, 3, "DESTINO"), c ? QStringLiteral("IMPRESO") : QStringLiteral("INPRIMATUA"));
        // What the rows hold stays the stored form.
        EXPECT_EQ(l->grid().colFilas(1)->text(QStringLiteral("DESTINO")), QStringLiteral("I"));
        EXPECT_EQ(prompts.messageCount(), 0);
    }
}

TEST(F_DECLARACION_LISTA, FiltrosYIdioma) {
    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        FakePrompts prompts;
        Programa p(idioma);
        p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
        // Returns of two years and three periods, stored directly.
        const char* filas[][3] = {{"2006", "390", "0"}, {"2007", "300", "1"}, {"2007", "300", "3"}};
        for (const auto& f : filas) {
            const std::vector<Value> v = {Value(kNif), Value(f[1]), Value(f[0]), Value(f[2])};
            p.usuario().exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                                            "SECUENCIA) VALUES (?, ?, ?, ?, 1)"),
                             v);
            p.usuario().exec(
                QStringLiteral("INSERT INTO DEC_%1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "VALUES (?, ?, ?, ?, 1)")
                    .arg(QLatin1String(f[1])),
                v);
        }
        F_DECLARACION_LISTA* l = Abrir(p);
        ASSERT_NE(l, nullptr);
        const bool c = idioma == QLatin1String("C");
        EXPECT_EQ(l->cbo[0]->itemText(0), c ? QStringLiteral("(Todos)") : QStringLiteral("(Denak)"));
        // The language's own columns of the period and the result type.
        QHeaderView* h = l->grdDeclaraciones->horizontalHeader();
        EXPECT_EQ(h->isSectionHidden(4), !c);
        EXPECT_EQ(h->isSectionHidden(5), c);
        EXPECT_EQ(h->isSectionHidden(13), !c);
        EXPECT_EQ(h->isSectionHidden(14), c);
        EXPECT_EQ(l->grid().lngNumeroFilas(), 3);
        // (box, entry text, rows) applied one after the other; the all-entry removes.
        struct Paso {
            int caja;
            QString entrada;
            int filas;
        };
        const Paso pasos[] = {
            {0, QStringLiteral("2007"), 2},
            {2, c ? QStringLiteral("2º TRIMESTRE") : QStringLiteral("2. HIRUHILEKOA"), 1},
            {4, c ? QStringLiteral("3er TRIMESTRE") : QStringLiteral("3. HIRUHILEKOA"), 1},
            {2, l->cbo[2]->itemText(0), 2},
            {1, QStringLiteral("390"), 0},
            {0, l->cbo[0]->itemText(0), 1},
            {3, c ? QStringLiteral("RESULTADO CERO") : QStringLiteral("EMAITZA ZERO"), 1},
        };
        for (const Paso& s : pasos) {
            const int i = l->cbo[s.caja]->findText(s.entrada);
            ASSERT_GE(i, 0) << s.entrada.toStdString();
            l->cbo[s.caja]->setCurrentIndex(i);
            EXPECT_EQ(l->grid().lngNumeroFilas(), s.filas) << s.caja << " " << s.entrada.toStdString();
        }
        // The codes, not the texts, are the conditions' values.
        EXPECT_EQ(l->cbo[2]
                      ->itemData(l->cbo[2]->findText(c ? QStringLiteral("3er TRIMESTRE")
                                                       : QStringLiteral("3. HIRUHILEKOA")))
                      .toString(),
                  QStringLiteral("03"));
        EXPECT_EQ(l->cbo[3]->itemData(l->cbo[3]->currentIndex()).toString(), QStringLiteral("Z"));
    }
}

namespace {

// The returns list of a declarant without returns, with the editor stand-in.
struct ConDeclarante {
    ConDeclarante() {
        p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
        lista = Abrir(p);
    }
    FakePrompts prompts;
    Programa p;
    Editor editor;
    F_DECLARACION_LISTA* lista = nullptr;
};

} // namespace

// A return that the open editor moves to another period shows at once under
// its new key, selected, while the list still waits for the editor.
TEST(F_DECLARACION_LISTA, UnaDeclaracionMovidaSeMuestraBajoSuNuevaClave) {
    ConDeclarante c;
    F_DECLARACION_LISTA* l = c.lista;
    Editor& editor = c.editor;
    ASSERT_NE(l, nullptr);
    Nueva(l, 2, 0);
    editor.Cerrar();
    Nueva(l, 2, 0);
    ASSERT_TRUE(editor.datos.alCambiarClave);
    ASSERT_EQ(seleccion(l, "SECUENCIA"), QStringLiteral("2"));

    clsDeclaracion d;
    d.strModelo = QStringLiteral("300");
    d.strNif = kNif;
    d.lngEjercicio = 2007;
    d.strPeriodo = QStringLiteral("1");
    d.lngSecuencia = 2;
    const DataSetPtr movida = editor.datos.colDatos->copy();
    varGlobal().objGestorObjetos->AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("PERIODO"),
                                               Value(QStringLiteral("3")),
                                               *movida->object(QStringLiteral("DECLARACION")));
    ASSERT_TRUE(booCambiarEjercicioPeriodo(d, movida, QStringLiteral("C")));
    editor.datos.alCambiarClave(movida);
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(l->grid().lngNumeroFilas(), 2);
    EXPECT_EQ(seleccion(l, "PERIODO"), QStringLiteral("3"));
    EXPECT_EQ(seleccion(l, "SECUENCIA"), QStringLiteral("1"));

    editor.datos.colDatos = movida;
    editor.Cerrar();
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(seleccion(l, "PERIODO"), QStringLiteral("3"));
    EXPECT_EQ(c.prompts.messageCount(), 0);
}

// Back from the editor the keyboard is the list's again: the main window's
// caption names the list, and Salir's access key leaves it for the
// declarant list, which the caption then names.
TEST(F_DECLARACION_LISTA, TrasElEditorElTituloYLaTeclaDeSalir) {
    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        const bool c = idioma == QLatin1String("C");
        FakePrompts prompts;
        Programa p(idioma);
        Editor editor;
        p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
        p.mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.mdi));
        auto titulo = [&](const char* hija) {
            return Esperar(
                [&] { return p.mdi->windowTitle().endsWith(QStringLiteral(" - [%1]").arg(hija)); });
        };
        F_DECLARACION_LISTA* l = Abrir(p);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(titulo(c ? "Declaraciones" : "Aitorpenak")) << p.mdi->windowTitle().toStdString();
        EXPECT_EQ(p.mdi->windowTitle().count(QLatin1Char('[')), 1) << p.mdi->windowTitle().toStdString();

        Nueva(l, 2, 0);
        ASSERT_EQ(editor.aperturas, 1);
        editor.Cerrar();
        // The list's frame is the active child and the focus of the main
        // window lies inside the list, whether or not the window manager has
        // given the main window back the keyboard yet.
        EXPECT_TRUE(Esperar([&] {
            QWidget* foco = p.mdi->focusWidget();
            return foco && l->isAncestorOf(foco) && p.mdi->mdiArea->activeSubWindow() == l->parentWidget();
        })) << (p.mdi->focusWidget() ? p.mdi->focusWidget()->objectName().toStdString() : "none");
        p.mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.mdi));
        QTest::keyClick(QApplication::focusWidget(), c ? Qt::Key_S : Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(Esperar([&] { return listaAbierta(p) == nullptr && p.Lista(); }));
        EXPECT_TRUE(titulo(c ? "Declarantes" : "Aitortzaileak")) << p.mdi->windowTitle().toStdString();
        EXPECT_EQ(prompts.messageCount(), 0);
    }
}

// With room in the window, the grid is as wide as its shown columns: no
// horizontal scroll bar, and the buttons stand beside the grid inside the
// frame, in either language. No column is narrower than its title or its
// texts, also where the system draws the titles in a wider font (bold, as
// some desktops do) than the design's widths allow for.
TEST(F_DECLARACION_LISTA, LasColumnasCabenSinBarraHorizontal) {
    const QFont normal = QApplication::font("QHeaderView");
    QFont ancha = normal;
    ancha.setBold(true);
    ancha.setPointSizeF(normal.pointSizeF() + 1);
    for (const auto& [idioma, letra] :
         {std::pair{QStringLiteral("C"), normal}, std::pair{QStringLiteral("E"), normal},
          std::pair{QStringLiteral("C"), ancha}, std::pair{QStringLiteral("E"), ancha}}) {
        SCOPED_TRACE(idioma.toStdString() + (letra == ancha ? " wide font" : ""));
        QApplication::setFont(letra, "QHeaderView");
        FakePrompts prompts;
        Programa p(idioma);
        Editor editor;
        p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
        // The main window on a screen of 1280 x 800, as the program opens there.
        p.mdi->showNormal();
        p.mdi->setGeometry(0, 0, 1280, 800);
        F_DECLARACION_LISTA* l = Abrir(p);
        ASSERT_NE(l, nullptr);
        Nueva(l, 2, 0);
        editor.Cerrar();
        QApplication::processEvents();
        QTableView* g = l->grdDeclaraciones;
        EXPECT_GT(l->width(), 1000);
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
        const QRect marco = l->Fra[0]->geometry();
        EXPECT_TRUE(l->rect().contains(marco)) << marco.x() << "," << marco.width();
        for (QPushButton* b : l->Cmd) {
            EXPECT_TRUE(l->Fra[0]->rect().contains(b->geometry())) << b->text().toStdString();
            if (b != l->Cmd[3]) {
                EXPECT_GT(b->x(), g->geometry().right()) << b->text().toStdString();
            }
        }
        QHeaderView* h = g->horizontalHeader();
        const QAbstractItemView* vista = g;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const std::string titulo = h->model()->headerData(c, Qt::Horizontal).toString().toStdString();
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << titulo;
            EXPECT_GE(h->sectionSize(c), vista->sizeHintForColumn(c)) << titulo;
        }
    }
    QApplication::setFont(normal, "QHeaderView");
}

namespace {

// Types one entry of a page: object, field, value.
using Poner = std::function<void(const char*, const char*, const Value&)>;

// A return of the declarant stored as a new one of 2007, as its pages leave
// it: the entries typed (with the situation flag of its model), the rest
// computed by the tax component when it is stored. Its sequence number.
int GuardarTecleada(const DataObjectPtr& declarante, const char* modelo, const char* periodo,
                    const std::function<void(const Poner&)>& teclear) {
    clsDeclaracion d;
    d.strModelo = QLatin1String(modelo);
    d.lngEjercicio = 2007;
    d.strPeriodo = QLatin1String(periodo);
    d.strNif = kNif;
    DataSetPtr datos = DataSet::create();
    datos->addObject(declarante, QStringLiteral("DECLARANTE"));
    EXPECT_TRUE(d.booNUEVA(datos));
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const Poner poner = [&](const char* objeto, const char* campo, const Value& v) {
        objetos.AsignarValor(QLatin1String(objeto), QLatin1String(campo), v,
                             *datos->object(QLatin1String(objeto)));
    };
    const QLatin1String m(modelo);
    poner("DECLARACION", "MODELO", Value(d.strModelo));
    poner("DECLARACION", "EJERCICIO", Value(2007));
    poner("DECLARACION", "PERIODO", Value(d.strPeriodo));
    poner("DECLARACION",
          m == QLatin1String("310") || m == QLatin1String("391") ? "ST_SIMP"
          : m == QLatin1String("320")                            ? "ST_GRANEMP"
          : m == QLatin1String("330")                            ? "ST_EXP"
                                                                 : "ST_RES",
          Value("S"));
    teclear(poner);
    EXPECT_TRUE(d.booALTA_SECUENCIA(datos, QStringLiteral("C")));
    return d.lngSecuencia;
}

// The same with amounts typed into the model's object.
void Guardar(const DataObjectPtr& declarante, const char* modelo, const char* periodo,
             std::initializer_list<std::pair<const char*, const char*>> casillas) {
    const QByteArray objeto = QByteArray("DEC_") + modelo;
    GuardarTecleada(declarante, modelo, periodo, [&](const Poner& poner) {
        for (const auto& [campo, valor] : casillas)
            poner(objeto.constData(), campo, Value(Currency::fromPlainText(QLatin1String(valor))));
    });
}

// The row of the grid of that model.
int FilaDelModelo(F_DECLARACION_LISTA* l, const char* modelo) {
    for (int f = 1; f <= l->grid().lngNumeroFilas(); ++f)
        if (l->grid().colFilas(f)->text(QStringLiteral("MODELO")) == QLatin1String(modelo)) return f;
    return 0;
}

// A 310 and a 391 of the declarant, stored as new ones.
// 310: 72 = 300 + 200 = 500.00, 77 = 2500 x 16 % = 400.00: accrued 900.00;
// 73 = 50.00, 78 = 80.00: deductible 130.00; 82 = 450 + 320 = 770.00.
// 391: 104 = 1000.00, 110 = 5000 x 16 % = 800.00: accrued 1800.00;
// 105 + 106 = 100 - 20, 111 to 114 = 150 + 30 + 0 + 10: deductible
// 270.00; 117 = 920 + 610 = 1530; 125 = 1530 - 200 (120) = 1330.00.
void GuardarSimplificadas() {
    const DataObjectPtr declarante = Declarante(kNif, QStringLiteral("SIMP"));
    Guardar(declarante, "310", "1",
            {{"IVA_DEV_ADQ_INT", "300"},
             {"IVA_DEV_TRANS_ACT", "200"},
             {"IVA_DED_ACT_FIJ", "50"},
             {"BASE_IMP", "2500"},
             {"CUOTA_IVA_DEDU", "80"}});
    Guardar(declarante, "391", "0",
            {{"IVA_DEV_ADQ_INT", "1000"},
             {"IVA_DED_ACT_FIJ", "100"},
             {"IVA_DED_REG_INV", "-20"},
             {"BASE_IVA_DEVENGADO", "5000"},
             {"IVA_DED_OPER_INT", "150"},
             {"IVA_DED_IMPORT", "30"},
             {"IVA_DED_RG_REG_INV", "10"},
             {"INGRESOS_EN_ORV", "200"}});
}

} // namespace

// Each row reads as its return's form: a simplified return shows the total
// accrued and deductible VAT of both its regimes, whose difference is both
// regimes' results, and a refund shows in a column of its own. The totals
// are the tax component's, kept when the return is stored; a return stored
// without them (by an earlier build) gets them from the tax component.
TEST(F_DECLARACION_LISTA, CadaFilaSeLeeComoSuFormulario) {
    FakePrompts prompts;
    Programa p;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    GuardarSimplificadas();
    // A refund of 740.00.
    p.usuario().exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                       "TOT_CT, ID_TOT) VALUES (?, '331', '2007', 'E', 1, '160', '900')"),
        {Value(kNif)});
    p.usuario().exec(
        QStringLiteral("INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                       "RES_DIF, DEV_VNZ, RES_DEV) VALUES (?, '331', '2007', 'E', 1, '-740', '740', '740')"),
        {Value(kNif)});
    struct Fila {
        const char* modelo;
        const char *devengado, *deducible, *resultado, *devolver;
    };
    const Fila esperadas[] = {{"310", "900,00", "130,00", "770,00", ""},
                              {"391", "1.800,00", "270,00", "1.330,00", ""},
                              {"331", "160,00", "900,00", "-740,00", "740,00"}};
    auto comprobar = [&](F_DECLARACION_LISTA* l) {
        ASSERT_EQ(l->grid().lngNumeroFilas(), 3);
        for (const Fila& e : esperadas) {
            SCOPED_TRACE(e.modelo);
            const int f = FilaDelModelo(l, e.modelo);
            ASSERT_GT(f, 0);
            EXPECT_EQ(mostrado(l, f, "DEVENGADO"), QLatin1String(e.devengado));
            EXPECT_EQ(mostrado(l, f, "DEDUCIBLE"), QLatin1String(e.deducible));
            EXPECT_EQ(mostrado(l, f, "RESULTADO"), QLatin1String(e.resultado));
            EXPECT_EQ(mostrado(l, f, "DEVOLVER"), QLatin1String(e.devolver));
        }
        const int devolver =
            static_cast<int>(varGlobal()
                                 .objGestorObjetos->lstNombresCampos(QStringLiteral("CABECERA"))
                                 .indexOf(QStringLiteral("DEVOLVER")));
        EXPECT_FALSE(l->grdDeclaraciones->horizontalHeader()->isSectionHidden(devolver));
    };
    F_DECLARACION_LISTA* l = Abrir(p);
    ASSERT_NE(l, nullptr);
    comprobar(l);

    // Returns stored without their totals: the tax component completes them,
    // and nothing else of them changes.
    auto filas = [&] {
        QStringList r;
        for (const char* tabla : {"DEC_310", "DEC_391"})
            for (const auto& f :
                 p.usuario().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabla))).rows)
                for (const Value& v : f)
                    r << v.toText();
        return r;
    };
    // A row without the rest of its return is left as it is.
    p.usuario().exec(QStringLiteral("INSERT INTO DEC_310 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                                    "VALUES (?, '310', '2006', '2', 1)"),
                     {Value(kNif)});
    const QStringList antes = filas();
    for (const char* tabla : {"DEC_310", "DEC_391"})
        p.usuario().exec(QStringLiteral("UPDATE %1 SET TOTAL_DEVENGADO = NULL, TOTAL_DEDUCIBLE = NULL")
                             .arg(QLatin1String(tabla)));
    EXPECT_EQ(clsDeclaracion::CompletarTotales(), 2);
    EXPECT_EQ(clsDeclaracion::CompletarTotales(), 0);
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// A backup made by the build before, which kept no totals of the simplified
// returns, shows them right after the restore, as after a start: the restore
// completes them as start-up does.
TEST(F_DECLARACION_LISTA, UnaCopiaDeLaVersionAnteriorMuestraSusTotalesNadaMasRecuperarla) {
    FakePrompts prompts;
    prompts.allowUnexpected(true);
    Programa p(QStringLiteral("C"), [] { RegistrarDeclaraciones(); });
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    // The returns of CadaFilaSeLeeComoSuFormulario: 310 accrued 900.00 and
    // deductible 130.00, 391 accrued 1800.00 and deductible 270.00.
    GuardarSimplificadas();
    // Read through a connection of its own: the restore puts a new file in place.
    auto totales = [&] {
        Database bd;
        bd.open(p.carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
        QStringList r;
        for (const char* tabla : {"DEC_310", "DEC_391"})
            r << bd.scalar(QStringLiteral("SELECT coalesce(TOTAL_DEVENGADO, '-') || '|' || "
                                          "coalesce(TOTAL_DEDUCIBLE, '-') FROM %1")
                               .arg(QLatin1String(tabla)))
                     .toText();
        return r;
    };
    const QStringList esperados = {QStringLiteral("900|130"), QStringLiteral("1800|270")};
    ASSERT_EQ(totales(), esperados);

    prompts.expectFile("chooseFolder", p.carpeta.path());
    QARNO_MAIN::HacerCopiaSeguridad(*p.mdi, QStringLiteral("C"));
    const QStringList copias = QDir(p.carpeta.path()).entryList({"COP_IVA_2007_*.MDB"}, QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    const QString copia = p.carpeta.file(copias.at(0));
    {
        // The build before: no totals in its tables, its own version of the data.
        Database db;
        db.open(copia, Database::OpenMode::ReadWrite);
        for (const auto& f :
             db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")).rows)
            db.exec(QStringLiteral("DROP VIEW ") + Database::checkedIdentifier(f[0].toText()));
        QuitarSellosDeCambio(db);
        for (const char* tabla : {"DEC_310", "DEC_391"})
            for (const char* columna : {"TOTAL_DEVENGADO", "TOTAL_DEDUCIBLE"})
                db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                            .arg(QLatin1String(tabla), QLatin1String(columna)));
        db.exec(QStringLiteral("UPDATE T_VERSION SET VALOR = ? WHERE CLAVE = 'ESQUEMA'"),
                {Value(QString::number(kVersionEsquemaUsuario - 1))});
    }
    p.usuario().exec(QStringLiteral("DELETE FROM DEC_391"));

    prompts.clear();
    prompts.expectFile("openFile", copia);
    prompts.expectMessage(QStringLiteral("¿Desea continuar?"), Msg::Yes);
    QARNO_MAIN::RecuperarCopiaSeguridad(*p.mdi, QStringLiteral("C"));
    QStringList cajas;
    for (const auto& c : prompts.calls())
        if (c.kind == QLatin1String("message")) cajas << c.text;
    EXPECT_EQ(cajas.last(), QStringLiteral("La copia de seguridad se ha recuperado correctamente."))
        << cajas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(totales(), esperados);
}

namespace {

// An amount as the screens show it ("3.200,00"), as a currency amount.
Currency dePantalla(const char* texto) {
    return Currency::fromPlainText(
        QString::fromUtf8(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
}

// The grid's row of the return of that model and sequence number; 0 when none.
int FilaDe(F_DECLARACION_LISTA* l, const char* modelo, int secuencia) {
    for (int f = 1; f <= l->grid().lngNumeroFilas(); ++f) {
        const DataObjectPtr fila = l->grid().colFilas(f);
        if (fila->text(QStringLiteral("MODELO")) == QLatin1String(modelo) &&
            fila->text(QStringLiteral("SECUENCIA")).toInt() == secuencia)
            return f;
    }
    return 0;
}

// The return of a row of the list open in the editor, as Modificar opens it.
struct EditorAbierto {
    EditorAbierto(F_DECLARACION_LISTA* l, int fila, const char* modelo, const QString& idioma) {
        DataSetPtr datos = DataSet::create();
        clsDeclaracion d;
        EXPECT_TRUE(d.booBAS_MEM(datos, Declarante(kNif), *l->grid().colFilas(fila)));
        e = new F_DECLARACION();
        e->colDatos = datos;
        e->booSimplificado =
            QLatin1String(modelo) == QLatin1String("310") || QLatin1String(modelo) == QLatin1String("391");
        e->strIdioma = idioma;
        e->Mostrar();
        QApplication::processEvents();
    }
    ~EditorAbierto() {
        QWidget* marco = e->parentWidget();
        delete (marco ? marco : static_cast<QWidget*>(e));
    }
    // A caption or a value as shown, "" when hidden.
    static QString visto(const QLabel* w) { return w->isHidden() ? QString() : w->text(); }
    F_DECLARACION* e;
};

// The filing list's row of a return: its result in words and its amount to pay.
QStringList FilaPresentaciones(Programa& p, const char* modelo, int secuencia) {
    const QueryResult r = p.usuario().query(
        QStringLiteral("SELECT TIPO_RDO, RDO_CAS, RDO_EUS, INGRESAR FROM LST03 WHERE NIF = ? AND MODELO = ? "
                       "AND SECUENCIA = ?"),
        {Value(kNif), Value(QLatin1String(modelo)), Value(secuencia)});
    EXPECT_EQ(r.rowCount(), 1);
    QStringList c;
    if (r.rowCount() == 1)
        for (const Value& v : r.rows[0])
            c << v.toText();
    return c;
}

// The first quarter's 300 of that sequence stored to compensate 500,00
// with nothing to pay, whatever its figures compute, as a backup made
// outside the program may hold it.
void GuardarACompensar500(Programa& p, int secuencia) {
    p.usuario().exec(
        QStringLiteral("UPDATE DEC_300 SET RESULTADO = '-500', COMPENSAR = '500', INGRESAR = '0', "
                       "TOTAL = '0' WHERE DEC_NIF = ? AND PERIODO = '1' AND SECUENCIA = ?"),
        {Value(kNif), Value(secuencia)});
}

// The worked first quarter's 300 of a new declarant, stored so: 687,50 x
// 16 % = 110,00 (boxes 07, 22), all in Venzaro, gives 110,00 to pay (37,
// 40, 45); stored to compensate 500,00 (39) with nothing to pay. Its sequence.
int Guardado300QueDaPagar110(Programa& p) {
    using namespace liquidaciones;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    const int secuencia = GuardarTecleada(Declarante(kNif), "300", "1", [](const Poner& poner) {
        escribirLiquidacion({.nombre = "", .bases = {0, 0, 68750, 0, 0, 0, 0}}, poner);
    });
    GuardarACompensar500(p, secuencia);
    return secuencia;
}

// The editor's result row shows what the computed figures give: 110,00 to
// pay, nothing to compensate.
void MuestraPagar110(const EditorAbierto& editor, bool c) {
    EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(28)).toStdString(), c ? "A ingresar" : "Ordaintzeko");
    EXPECT_EQ(EditorAbierto::visto(editor.e->lblDat(17)).toStdString(), "110,00");
    EXPECT_EQ(EditorAbierto::visto(editor.e->lblDat(18)).toStdString(), "110,00");
    EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(15)).toStdString(), "");
    EXPECT_EQ(EditorAbierto::visto(editor.e->lblDat(10)).toStdString(), "");
    EXPECT_EQ(EditorAbierto::visto(editor.e->lblDat(6)).toStdString(), "110,00");
}

// The next new annual return of the year, with this one the latest filed:
// the notice's text in the language.
QString AvisoTras(Programa& p, FakePrompts& prompts, int secuencia, const QString& idioma) {
    p.usuario().exec(QStringLiteral("UPDATE DECLARACIONES SET DESTINO = CASE WHEN SECUENCIA = ? THEN 'P' "
                                    "ELSE '-' END WHERE DEC_NIF = ? AND MODELO = '390'"),
                     {Value(secuencia), Value(kNif)});
    prompts.expectMessage(QString());
    const size_t antes = prompts.calls().size();
    AvisosNuevaDeclaracion::AvisoAutoliquidacionComplementaria(kNif, QStringLiteral("390"), 2007, idioma);
    return prompts.calls().size() == antes + 1 ? prompts.last().text : QString();
}

} // namespace

// A complementary return of every model with a box of the complementary
// result, after the earlier return paid and, where the model has a box for
// it, after the earlier return was refunded: the returns list, the filing
// list, the editor's summary and the notice of the next new annual return
// in both languages name as its amount to pay what the return pays itself,
// the figure of its form's box; the total debt, with surcharge and
// interest, stands beside it. Worked by hand:
// 300, first quarter: 1.625,00 x 16 % = 260,00 (boxes 07 and 22), all in
//   Venzaro: result 260,00 (37), to pay (40); 120,00 paid with the earlier
//   return (41): 140,00 (42); + 14,00 surcharge + 2,80 interest = 156,80 (45).
// 320, January: 2.000,00 x 16 % = 320,00 (40); 300,00 paid before: 20,00 (42, 45).
// 330, March: 10.000,00 x 16 % = 1.600,00 - 600,00 deductible = 1.000,00
//   (40); 999,99 paid before: 0,01 (42); + 5,00 interest = 5,01 (45).
// 310, first quarter: 141910 with 1, 2, 100 and 50 units: 16.850,00 x 5 % =
//   842,50 on account (82, 85); 500,00 paid before (86): 342,50 (87);
//   + 55,55 surcharge + 12,34 interest = 410,39 (90).
// 390 after a payment: 5.000,00 x 16 % = 800,00 (07, 22), to pay (56, 60);
//   500,00 paid before (61): 300,00 (63); + 10,00 surcharge = 310,00 (66).
// 390 after a refund: the same 800,00 to pay; 2.400,00 refunded to the
//   earlier return (62): 800,00 + 2.400,00 = 3.200,00 (63, 66).
// 390, a refund after a refund: 10.000,00 x 16 % = 1.600,00 - 4.000,00 =
//   -2.400,00 to refund, chosen (59); 3.000,00 refunded before (62): 600,00
//   paid back (63, 66).
// 391 after a payment: the module quota of 141910 with 1, 2, 100 and 50
//   units, 16.681,50, less 15.000,00 paid in the year (120) = 1.681,50 (125,
//   129); 1.000,00 paid before (130): 681,50 (132); + 68,15 + 12,34 = 761,99 (135).
// 391 after a refund: 16.681,50 - 16.196,50 paid in the year = 485,00 (129);
//   8.515,00 refunded before (131): 9.000,00 (132, 135).
// 391, a refund after a refund: 16.681,50 - 17.000,00 + 100,00 refunded in
//   the year = -218,50 to refund, chosen (128); 300,00 refunded before
//   (131): 81,50 paid back (132, 135).
// A complementary return that owes only its surcharge or interest names its
// total debt as what it pays, its own box being nothing:
// 300, first quarter: 3.750,00 x 16 % = 600,00 (07, 22, 37, 40); 600,00
//   paid with the earlier return (41): 0 (42); 30,00 surcharge (43) = 30,00 (45).
// 390: 625,00 x 16 % = 100,00 (07, 22, 56, 60); 100,00 paid before (61):
//   0 (63); 5,00 surcharge (64) = 5,00 (66).
// 391: 1.681,50 to pay as above (129); 1.681,50 paid before (130): 0
//   (132); 12,34 interest (134) = 12,34 (135).
TEST(F_DECLARACION_LISTA, UnaComplementariaSeListaYSeAnunciaConLoQuePagaElla) {
    using namespace liquidaciones;
    FakePrompts prompts;
    Programa p;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    const DataObjectPtr declarante = Declarante(kNif);
    struct Caso {
        const char *nombre, *modelo, *periodo;
        std::function<void(const Poner&)> teclear;
        const char *tabla, *campoTotal; // the model's table and its box of the total debt
        const char *paga, *deuda;       // as the screens show them
        const char* propia = nullptr;   // its box of the complementary result, when not what it pays
        int secuencia = 0;
    };
    auto trimestral = [](Liquidacion l) {
        return [l](const Poner& poner) { escribirLiquidacion(l, poner); };
    };
    auto anual = [](LiquidacionAnual l) {
        return [l](const Poner& poner) { escribirLiquidacionAnual(l, poner); };
    };
    auto simplificada = [](Liquidacion391 l) {
        return [l](const Poner& poner) { escribirLiquidacion391(l, poner); };
    };
    std::vector<Caso> casos = {
        {"300 tras un ingreso", "300", "1",
         trimestral({.nombre = "",
                     .bases = {0, 0, 162500, 0, 0, 0, 0},
                     .complementaria = true,
                     .ingresadoAntes = 12000,
                     .recargo = 1400,
                     .intereses = 280}),
         "DEC_300", "TOTAL", "140,00", "156,80"},
        {"320 tras un ingreso", "320", "E",
         trimestral({.nombre = "",
                     .bases = {0, 0, 200000, 0, 0, 0, 0},
                     .complementaria = true,
                     .ingresadoAntes = 30000}),
         "DEC_300", "TOTAL", "20,00", "20,00"},
        {"330 tras un ingreso", "330", "M",
         trimestral({.nombre = "",
                     .bases = {0, 0, 1000000, 0, 0, 0, 0},
                     .deducible = {60000, 0, 0, 0, 0},
                     .complementaria = true,
                     .ingresadoAntes = 99999,
                     .intereses = 500}),
         "DEC_300", "TOTAL", "0,01", "5,01"},
        {"310 tras un ingreso", "310", "1",
         [](const Poner& poner) {
             escribirLiquidacion310({.nombre = "",
                                     .epigrafe = "141910",
                                     .modulos = {"1", "2", "100", "50", "", ""},
                                     .complementaria = true,
                                     .ingresadoAntes = 50000,
                                     .recargo = 5555,
                                     .intereses = 1234},
                                    poner);
         },
         "DEC_310", "TOTAL_DEUDA", "342,50", "410,39"},
        {"390 tras un ingreso", "390", "0",
         anual({.nombre = "",
                .bases = {0, 0, 500000, 0, 0, 0, 0},
                .complementaria = true,
                .ingresadoAntes = 50000,
                .recargo = 1000}),
         "DEC_390", "TOT_DT", "300,00", "310,00"},
        {"390 tras una devolucion", "390", "0",
         anual({.nombre = "",
                .bases = {0, 0, 500000, 0, 0, 0, 0},
                .complementaria = true,
                .devueltoAntes = 240000}),
         "DEC_390", "TOT_DT", "3.200,00", "3.200,00"},
        {"390 devolucion tras una devolucion", "390", "0",
         anual({.nombre = "",
                .bases = {0, 0, 1000000, 0, 0, 0, 0},
                .deducible = {400000},
                .tipoElegido = "D",
                .complementaria = true,
                .devueltoAntes = 300000}),
         "DEC_390", "TOT_DT", "600,00", "600,00"},
        {"391 tras un ingreso", "391", "0",
         simplificada({.nombre = "",
                       .columna1 = kModulosA,
                       .ingresos = 1500000,
                       .complementaria = true,
                       .ingresadoAntes = 100000,
                       .recargo = 6815,
                       .intereses = 1234}),
         "DEC_391", "TOTAL_DEUDA_TRIBUTARIA", "681,50", "761,99"},
        {"391 tras una devolucion", "391", "0",
         simplificada({.nombre = "",
                       .columna1 = kModulosA,
                       .ingresos = 1619650,
                       .complementaria = true,
                       .devueltoAntes = 851500}),
         "DEC_391", "TOTAL_DEUDA_TRIBUTARIA", "9.000,00", "9.000,00"},
        {"391 devolucion tras una devolucion", "391", "0",
         simplificada({.nombre = "",
                       .columna1 = kModulosA,
                       .ingresos = 1700000,
                       .devoluciones = 10000,
                       .tipoElegido = "D",
                       .complementaria = true,
                       .devueltoAntes = 30000}),
         "DEC_391", "TOTAL_DEUDA_TRIBUTARIA", "81,50", "81,50"},
        {"300 con solo recargo", "300", "1",
         trimestral({.nombre = "",
                     .bases = {0, 0, 375000, 0, 0, 0, 0},
                     .complementaria = true,
                     .ingresadoAntes = 60000,
                     .recargo = 3000}),
         "DEC_300", "TOTAL", "30,00", "30,00", "0,00"},
        {"390 con solo recargo", "390", "0",
         anual({.nombre = "",
                .bases = {0, 0, 62500, 0, 0, 0, 0},
                .complementaria = true,
                .ingresadoAntes = 10000,
                .recargo = 500}),
         "DEC_390", "TOT_DT", "5,00", "5,00", "0,00"},
        {"391 con solo intereses", "391", "0",
         simplificada({.nombre = "",
                       .columna1 = kModulosA,
                       .ingresos = 1500000,
                       .complementaria = true,
                       .ingresadoAntes = 168150,
                       .intereses = 1234}),
         "DEC_391", "TOTAL_DEUDA_TRIBUTARIA", "12,34", "12,34", "0,00"},
    };
    for (Caso& c : casos)
        c.secuencia = GuardarTecleada(declarante, c.modelo, c.periodo, c.teclear);

    F_DECLARACION_LISTA* l = Abrir(p);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->grid().lngNumeroFilas(), static_cast<int>(casos.size()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The form's boxes, as stored and filed: the complementary result and the total debt.
        const QueryResult casillas =
            p.usuario().query(QStringLiteral("SELECT AC_RES_ING, %1 FROM %2 WHERE DEC_NIF = ? AND MODELO = ? "
                                             "AND SECUENCIA = ?")
                                  .arg(QLatin1String(c.campoTotal), QLatin1String(c.tabla)),
                              {Value(kNif), Value(QLatin1String(c.modelo)), Value(c.secuencia)});
        ASSERT_EQ(casillas.rowCount(), 1);
        EXPECT_EQ(Currency::fromPlainText(casillas.rows[0][0].toText()),
                  dePantalla(c.propia ? c.propia : c.paga));
        EXPECT_EQ(Currency::fromPlainText(casillas.rows[0][1].toText()), dePantalla(c.deuda));

        // The returns list: to pay, of that amount, the total debt beside it.
        const int f = FilaDe(l, c.modelo, c.secuencia);
        ASSERT_GT(f, 0);
        const DataObjectPtr fila = l->grid().colFilas(f);
        EXPECT_EQ(fila->text(QStringLiteral("TIPO_RDO")), QStringLiteral("I"));
        EXPECT_EQ(fila->text(QStringLiteral("DES_CAS")), QStringLiteral("A INGRESAR"));
        EXPECT_EQ(fila->text(QStringLiteral("DES_EUS")), QStringLiteral("ORDAINTZEKO"));
        EXPECT_EQ(mostrado(l, f, "INGRESAR").toStdString(), c.paga);
        EXPECT_EQ(mostrado(l, f, "TOT_DEUDA").toStdString(), c.deuda);

        // The filing list.
        const QStringList presentacion = FilaPresentaciones(p, c.modelo, c.secuencia);
        ASSERT_EQ(presentacion.size(), 4);
        EXPECT_EQ(presentacion[0], QStringLiteral("I"));
        EXPECT_EQ(presentacion[1], QStringLiteral("A INGRESAR"));
        EXPECT_EQ(presentacion[2], QStringLiteral("ORDAINTZEKO"));
        EXPECT_EQ(Currency::fromPlainText(presentacion[3]), dePantalla(c.paga));

        // The editor's summary: to pay and the total debt on the result's line.
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(idioma);
            EditorAbierto editor(l, f, c.modelo, QLatin1String(idioma));
            EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(28)).toStdString(),
                      *idioma == 'C' ? "A ingresar" : "Ordaintzeko");
            EXPECT_EQ(EditorAbierto::visto(editor.e->lblDat(17)).toStdString(), c.paga);
            EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(29)).toStdString(),
                      *idioma == 'C' ? "Total deuda" : "Zorra guztira");
            EXPECT_EQ(EditorAbierto::visto(editor.e->lblDat(18)).toStdString(), c.deuda);
            EXPECT_EQ(EditorAbierto::visto(editor.e->lblDat(11)).toStdString(), "") << "no refund named";
        }
    }

    // The next new annual return of the year names what the latest filed one pays.
    for (const Caso& c : casos) {
        if (QLatin1String(c.modelo) != QLatin1String("390")) continue;
        SCOPED_TRACE(c.nombre);
        EXPECT_THAT(AvisoTras(p, prompts, c.secuencia, QStringLiteral("C")).toStdString(),
                    ::testing::HasSubstr("(A INGRESAR,(" + std::string(c.paga) + "))"));
        EXPECT_THAT(AvisoTras(p, prompts, c.secuencia, QStringLiteral("E")).toStdString(),
                    ::testing::HasSubstr("(ORDAINTZEKO,(" + std::string(c.paga) + "))"));
    }
}

// A return restored from a backup made outside the program, whose stored
// figures are not its computation: the editor shows the computed figures
// and the result they give, in both languages, and stores nothing until a
// page is accepted; the lists keep what is stored.
TEST(F_DECLARACION_LISTA, ElEditorMuestraElResultadoDeLasCifrasQueMuestra) {
    FakePrompts prompts;
    Programa p;
    const int secuencia = Guardado300QueDaPagar110(p);
    auto guardado = [&] {
        const QueryResult r = p.usuario().query(
            QStringLiteral("SELECT RESULTADO || '|' || COMPENSAR || '|' || INGRESAR || '|' || TOTAL FROM "
                           "DEC_300 WHERE DEC_NIF = ? AND SECUENCIA = ?"),
            {Value(kNif), Value(secuencia)});
        return r.rows.empty() ? QString() : r.rows[0][0].toText();
    };
    ASSERT_EQ(guardado().toStdString(), "-500|500|0|0");
    F_DECLARACION_LISTA* l = Abrir(p);
    ASSERT_NE(l, nullptr);
    const int f = FilaDe(l, "300", secuencia);
    ASSERT_GT(f, 0);
    EXPECT_EQ(l->grid().colFilas(f)->text(QStringLiteral("TIPO_RDO")).toStdString(), "C");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        EditorAbierto editor(l, f, "300", QLatin1String(idioma));
        MuestraPagar110(editor, *idioma == 'C');
        // Opening it stored nothing.
        EXPECT_EQ(guardado().toStdString(), "-500|500|0|0");
    }
    EXPECT_EQ(FilaPresentaciones(p, "300", secuencia).value(0).toStdString(), "C");
}

// The same return opened while another workstation holds the user
// database's write lock (a store of its own not yet committed): the header
// is read without waiting for it (the program's connection waits for no
// lock here) and shows the computed figures and the result they give,
// never the stored type; the other workstation's lock is still held after.
// The later-period notice follows the type the return has as stored (to
// compensate): the next quarter stores 500,00 compensated, and a page
// accepted with the computed figures (nothing to compensate) brings it,
// with or without the lock at the opening.
TEST(F_DECLARACION_LISTA, ElEditorNoEsperaAOtroPuestoParaMostrarElResultado) {
    using namespace liquidaciones;
    FakePrompts prompts;
    Programa p;
    const int secuencia = Guardado300QueDaPagar110(p);
    GuardarTecleada(Declarante(kNif), "300", "2", [](const Poner&) {});
    p.usuario().exec(QStringLiteral("UPDATE DECLARACIONES SET CUOTA_COMP = '500' WHERE DEC_NIF = ? AND "
                                    "PERIODO = '2'"),
                     {Value(kNif)});
    RegistrarPaginasGenerales();
    F_DECLARACION_LISTA* l = Abrir(p);
    ASSERT_NE(l, nullptr);
    int f = 0;
    for (int i = 1; i <= l->grid().lngNumeroFilas() && !f; ++i)
        if (l->grid().colFilas(i)->text(QStringLiteral("PERIODO")) == QLatin1String("1")) f = i;
    ASSERT_GT(f, 0);
    ASSERT_EQ(l->grid().colFilas(f)->text(QStringLiteral("TIPO_RDO")).toStdString(), "C");
    // The program's connection: a wait for a lock would fail at once.
    sqlite3_busy_timeout(varGlobal().objBDEscritura->dbBaseDatos()->handle(), 0);
    for (const bool bloqueada : {true, false})
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(::testing::Message() << (bloqueada ? "bloqueada " : "libre ") << idioma);
            Database otro;
            otro.open(p.usuario().path(), Database::OpenMode::ReadWrite);
            if (bloqueada) {
                otro.exec(QStringLiteral("BEGIN IMMEDIATE"));
                otro.exec(QStringLiteral("UPDATE PERSONAS SET TFNO = '943000000' WHERE NIF = ?"),
                          {Value(kNif)});
            }
            EditorAbierto editor(l, f, "300", QLatin1String(idioma));
            const bool c = *idioma == 'C';
            MuestraPagar110(editor, c);
            if (bloqueada) {
                EXPECT_EQ(sqlite3_txn_state(otro.handle(), "main"), SQLITE_TXN_WRITE);
                otro.exec(QStringLiteral("ROLLBACK"));
            }
            // The first page accepted as it shows the return: the notice, titled as it is.
            prompts.expectMessage(c ? QStringLiteral("Una declaración posterior ya ha compensado")
                                    : QStringLiteral("Geroagoko aitorpen batek aitorpen honen kopurua"));
            const int antes = prompts.messageCount();
            // Accepted once it is up, whenever that is.
            QTimer aceptar;
            aceptar.setInterval(10);
            QObject::connect(&aceptar, &QTimer::timeout, [&aceptar] {
                if (auto* pagina = qobject_cast<PaginaDeclaracion*>(QApplication::activeModalWidget())) {
                    aceptar.stop();
                    pagina->Cmd_Click(0);
                }
            });
            aceptar.start();
            editor.e->Cmd_Click(3);
            ASSERT_EQ(prompts.messageCount(), antes + 1);
            EXPECT_EQ(prompts.last().title, c ? QStringLiteral("AVISO") : QStringLiteral("OHARRA"));
            // Stored now as computed: 110,00 to pay.
            EXPECT_EQ(
                p.usuario()
                    .scalar(QStringLiteral("SELECT TIPO_RDO || '|' || INGRESAR FROM LST03 WHERE NIF = ? AND "
                                           "PERIODO = '1' AND SECUENCIA = ?"),
                            {Value(kNif), Value(secuencia)})
                    .toText()
                    .toStdString(),
                "I|110");
            GuardarACompensar500(p, secuencia);
        }
}

// A complementary return whose own result is zero, the earlier return
// having settled all that is due now, is a zero result wherever it is
// shown, in both languages: the returns list and the filing list name no
// amount to pay and no payment form, the editor's result row reads "zero
// result" with no amount to pay or total debt, and the notice of the next
// new annual return names a zero result of nothing. Worked by hand:
// 300, first quarter: 625,00 x 16 % = 100,00 (boxes 07, 22), all in
//   Venzaro: 100,00 to pay (37, 40); 100,00 paid with the earlier return
//   (41): 0 (42), no debt (45).
// 310, first quarter: 141910 with 1, 2, 100 and 50 units: 16.850,00 x 5 % =
//   842,50 on account (82, 85); 842,50 paid before (86): 0 (87, 90).
// 390 to pay: 625,00 x 16 % = 100,00 (07, 22): 100,00 to pay (56, 60);
//   100,00 paid before (61): 0 (63, 66).
// 390 to refund: 10.000,00 x 16 % = 1.600,00 - 4.000,00 deductible =
//   -2.400,00, refund chosen (56, 59); 2.400,00 refunded before (62):
//   -2.400,00 + 2.400,00 = 0 (63, 66).
// 391 to pay: the module quota of 141910 with 1, 2, 100 and 50 units,
//   16.681,50, less 15.000,00 paid in the year (120) = 1.681,50 (125, 129);
//   1.681,50 paid before (130): 0 (132, 135).
TEST(F_DECLARACION_LISTA, UnaComplementariaQueNoDejaNadaQuePagarEsResultadoCero) {
    using namespace liquidaciones;
    FakePrompts prompts;
    Programa p;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    const DataObjectPtr declarante = Declarante(kNif);
    struct Caso {
        const char *nombre, *modelo, *periodo;
        std::function<void(const Poner&)> teclear;
        const char *tabla, *campoTotal; // the model's table and its box of the total debt
        int secuencia = 0;
    };
    std::vector<Caso> casos = {
        {"300 tras un ingreso igual", "300", "1",
         [](const Poner& poner) {
             escribirLiquidacion({.nombre = "",
                                  .bases = {0, 0, 62500, 0, 0, 0, 0},
                                  .complementaria = true,
                                  .ingresadoAntes = 10000},
                                 poner);
         },
         "DEC_300", "TOTAL"},
        {"310 tras un ingreso igual", "310", "1",
         [](const Poner& poner) {
             escribirLiquidacion310({.nombre = "",
                                     .epigrafe = "141910",
                                     .modulos = {"1", "2", "100", "50", "", ""},
                                     .complementaria = true,
                                     .ingresadoAntes = 84250},
                                    poner);
         },
         "DEC_310", "TOTAL_DEUDA"},
        {"390 tras un ingreso igual", "390", "0",
         [](const Poner& poner) {
             escribirLiquidacionAnual({.nombre = "",
                                       .bases = {0, 0, 62500, 0, 0, 0, 0},
                                       .complementaria = true,
                                       .ingresadoAntes = 10000},
                                      poner);
         },
         "DEC_390", "TOT_DT"},
        {"390 tras una devolucion igual", "390", "0",
         [](const Poner& poner) {
             escribirLiquidacionAnual({.nombre = "",
                                       .bases = {0, 0, 1000000, 0, 0, 0, 0},
                                       .deducible = {400000},
                                       .tipoElegido = "D",
                                       .complementaria = true,
                                       .devueltoAntes = 240000},
                                      poner);
         },
         "DEC_390", "TOT_DT"},
        {"391 tras un ingreso igual", "391", "0",
         [](const Poner& poner) {
             escribirLiquidacion391({.nombre = "",
                                     .columna1 = kModulosA,
                                     .ingresos = 1500000,
                                     .complementaria = true,
                                     .ingresadoAntes = 168150},
                                    poner);
         },
         "DEC_391", "TOTAL_DEUDA_TRIBUTARIA"},
    };
    for (Caso& c : casos)
        c.secuencia = GuardarTecleada(declarante, c.modelo, c.periodo, c.teclear);

    F_DECLARACION_LISTA* l = Abrir(p);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->grid().lngNumeroFilas(), static_cast<int>(casos.size()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The form's boxes, as stored and filed: nothing paid by this return, no debt.
        const QueryResult casillas =
            p.usuario().query(QStringLiteral("SELECT AC_RES_ING, %1, AUT_COMP FROM %2 WHERE DEC_NIF = ? AND "
                                             "MODELO = ? AND SECUENCIA = ?")
                                  .arg(QLatin1String(c.campoTotal), QLatin1String(c.tabla)),
                              {Value(kNif), Value(QLatin1String(c.modelo)), Value(c.secuencia)});
        ASSERT_EQ(casillas.rowCount(), 1);
        EXPECT_TRUE(Currency::fromPlainText(casillas.rows[0][0].toText()).isZero());
        EXPECT_TRUE(Currency::fromPlainText(casillas.rows[0][1].toText()).isZero());
        EXPECT_EQ(casillas.rows[0][2].toText(), QStringLiteral("S"));

        // The returns list: a zero result, no amount to pay, no debt.
        const int f = FilaDe(l, c.modelo, c.secuencia);
        ASSERT_GT(f, 0);
        const DataObjectPtr fila = l->grid().colFilas(f);
        EXPECT_EQ(fila->text(QStringLiteral("TIPO_RDO")).toStdString(), "Z");
        EXPECT_EQ(fila->text(QStringLiteral("DES_CAS")).toStdString(), "RESULTADO CERO");
        EXPECT_EQ(fila->text(QStringLiteral("DES_EUS")).toStdString(), "EMAITZA ZERO");
        for (const char* columna : {"INGRESAR", "DEVOLVER", "TOT_DEUDA"})
            EXPECT_EQ(mostrado(l, f, columna).toStdString(), "") << columna;

        // The filing list: the same, with no payment form.
        const QStringList presentacion = FilaPresentaciones(p, c.modelo, c.secuencia);
        ASSERT_EQ(presentacion.size(), 4);
        EXPECT_EQ(presentacion[0].toStdString(), "Z");
        EXPECT_EQ(presentacion[1].toStdString(), "RESULTADO CERO");
        EXPECT_EQ(presentacion[2].toStdString(), "EMAITZA ZERO");
        EXPECT_TRUE(Currency::fromPlainText(presentacion[3]).isZero());
        EXPECT_EQ(
            p.usuario()
                .scalar(QStringLiteral("SELECT FORMA_PAGO_CAS || FORMA_PAGO_EUS FROM LST03 WHERE NIF = ? "
                                       "AND MODELO = ? AND SECUENCIA = ?"),
                        {Value(kNif), Value(QLatin1String(c.modelo)), Value(c.secuencia)})
                .toText()
                .toStdString(),
            "");

        // The editor's result row: the zero result named, nothing to pay, no debt.
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(idioma);
            EditorAbierto editor(l, f, c.modelo, QLatin1String(idioma));
            EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(16)).toStdString(),
                      *idioma == 'C' ? "Resultado cero" : "Emaitza zero");
            for (int i : {28, 29})
                EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(i)).toStdString(), "") << "lbl " << i;
        }
    }

    // The next new annual return of the year: a zero result of nothing.
    for (const Caso& c : casos) {
        if (QLatin1String(c.modelo) != QLatin1String("390")) continue;
        SCOPED_TRACE(c.nombre);
        EXPECT_THAT(AvisoTras(p, prompts, c.secuencia, QStringLiteral("C")).toStdString(),
                    ::testing::HasSubstr("(RESULTADO CERO,(0,00))"));
        EXPECT_THAT(AvisoTras(p, prompts, c.secuencia, QStringLiteral("E")).toStdString(),
                    ::testing::HasSubstr("(EMAITZA ZERO,(0,00))"));
    }
}

// An annual return that declares accrued or deductible VAT, or operations
// that bear none, and leaves nothing to pay, to compensate or to refund is
// a zero result wherever it is shown: the returns list, the filing list,
// the editor's summary and the notice of the next new return of the year,
// in both languages; one that declares nothing is a return without
// activity, its result row blank. The tax component's type of all of them
// stays "S". Worked by hand:
// 390: 10.000,00 x 16 % = 1.600,00 (boxes 06, 07, 22) less 1.600,00
//   deductible (23, 28) = 0 (56).
// 391: 141910 with 1, 2, 100 and 50 units, the user's supported quota
//   14.000,00 and minimum 500,00: 16.850,00 - 14.168,50 = 2.681,50, below
//   the minimum 3.707,00 + 500,00 = 4.207,00 (99, 104); less 4.207,00 paid
//   in the year (120) = 0 (125).
// 390 of exempt exports only: 100.000,00 of definitive exports (box 105),
//   its whole volume of operations, all in Venzaro (boxes 44 and 48:
//   100.000,00; 45: 100 %); no VAT accrued or deducted (22, 28: 0): 0 (56).
// 391 of agricultural activity 01100 (index 2 % in 2007 as in 2006):
//   10.000,00 of income (82) x 2 % = 200,00 accrued (84); supported 1 % of
//   difficult justification, 2,00 (A), and the user's 198,00 (B): 200,00
//   (85); quota of the regime 0 (86, 100); no VAT accrued or deducted: 0
//   (104, 125).
// 391 of intra-Community deliveries only: 5.000,00 (116), which bear no
//   VAT: 0 (125).
// 390 and 391 with nothing typed: 0.
TEST(F_DECLARACION_LISTA, UnaDeclaracionConActividadYResultadoCeroEsResultadoCero) {
    using namespace liquidaciones;
    FakePrompts prompts;
    Programa p;
    p.Alta(kNif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
    const DataObjectPtr declarante = Declarante(kNif);
    struct Caso {
        const char *nombre, *modelo;
        std::function<void(const Poner&)> teclear;
        bool actividad;
        int secuencia = 0;
    };
    std::vector<Caso> casos = {
        {"390 con actividad", "390",
         [](const Poner& poner) {
             escribirLiquidacionAnual(
                 {.nombre = "", .bases = {0, 0, 1000000, 0, 0, 0, 0}, .deducible = {160000}}, poner);
         },
         true},
        {"391 con actividad", "391",
         [](const Poner& poner) {
             escribirLiquidacion391({.nombre = "", .columna1 = kUsuarioC, .ingresos = 420700}, poner);
         },
         true},
        {"390 de exportaciones exentas", "390",
         [](const Poner& poner) {
             escribirLiquidacionAnual({.nombre = "",
                                       .bases = {},
                                       .volumenes = {0, 0, 0, 10000000, 0},
                                       .porcentajes = {0, 0, 0, 10000, 0}},
                                      poner);
             poner("DEC_390", "OE_EXP_DEF", importe(10000000));
         },
         true},
        {"391 agricola sin cuota", "391",
         [](const Poner& poner) {
             escribirLiquidacion391({.nombre = "",
                                     .agricola = "01100",
                                     .ingresosAgricolas = 1000000,
                                     .usuSoportadaAgricola = 19800},
                                    poner);
         },
         true},
        {"391 de entregas intracomunitarias", "391",
         [](const Poner& poner) { escribirLiquidacion391({.nombre = "", .entregas = 500000}, poner); }, true},
        {"390 sin actividad", "390",
         [](const Poner& poner) { escribirLiquidacionAnual({.nombre = "", .bases = {}}, poner); }, false},
        {"391 sin actividad", "391",
         [](const Poner& poner) { escribirLiquidacion391({.nombre = ""}, poner); }, false},
    };
    for (Caso& c : casos)
        c.secuencia = GuardarTecleada(declarante, c.modelo, "0", c.teclear);
    // The agricultural return as stored: its accrued quota alone, no VAT totals.
    {
        const QueryResult r = p.usuario().query(
            QStringLiteral("SELECT CUOTA_DEVENG_AG_1, CUOTA_SOPORT_AG_1, CUOTA_AGF_REG_SIMPL_1, "
                           "TOTAL_DEVENGADO, TOTAL_DEDUCIBLE FROM DEC_391 WHERE EPI_ACT_1 = '01100'"));
        ASSERT_EQ(r.rowCount(), 1);
        QStringList importes;
        for (const Value& v : r.rows[0])
            importes << Currency::fromPlainText(v.toText()).toPlainText();
        EXPECT_EQ(importes.join(QLatin1Char(' ')).toStdString(), "200 200 0 0 0");
    }

    F_DECLARACION_LISTA* l = Abrir(p);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->grid().lngNumeroFilas(), static_cast<int>(casos.size()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(
            p.usuario()
                .scalar(QStringLiteral("SELECT TIPO_RES FROM DEC_%1 WHERE DEC_NIF = ? AND SECUENCIA = ?")
                            .arg(QLatin1String(c.modelo)),
                        {Value(kNif), Value(c.secuencia)})
                .toText(),
            QStringLiteral("S"));
        const char* tipo = c.actividad ? "Z" : "S";
        const char* cas = c.actividad ? "RESULTADO CERO" : "SIN ACTIVIDAD";
        const char* eus = c.actividad ? "EMAITZA ZERO" : "JARDUERARIK GABE";

        const int f = FilaDe(l, c.modelo, c.secuencia);
        ASSERT_GT(f, 0);
        const DataObjectPtr fila = l->grid().colFilas(f);
        EXPECT_EQ(fila->text(QStringLiteral("TIPO_RDO")).toStdString(), tipo);
        EXPECT_EQ(fila->text(QStringLiteral("DES_CAS")).toStdString(), cas);
        EXPECT_EQ(fila->text(QStringLiteral("DES_EUS")).toStdString(), eus);
        EXPECT_EQ(mostrado(l, f, "INGRESAR").toStdString(), "");

        const QStringList presentacion = FilaPresentaciones(p, c.modelo, c.secuencia);
        ASSERT_EQ(presentacion.size(), 4);
        EXPECT_EQ(presentacion[0].toStdString(), tipo);
        EXPECT_EQ(presentacion[1].toStdString(), cas);
        EXPECT_EQ(presentacion[2].toStdString(), eus);

        // The editor's result row: the zero result named, or nothing.
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(idioma);
            EditorAbierto editor(l, f, c.modelo, QLatin1String(idioma));
            const char* cero = *idioma == 'C' ? "Resultado cero" : "Emaitza zero";
            EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(16)).toStdString(), c.actividad ? cero : "");
            for (int i : {15, 28, 29})
                EXPECT_EQ(EditorAbierto::visto(editor.e->lbl(i)).toStdString(), "") << "lbl " << i;
        }

        // The next new annual return of the year.
        if (QLatin1String(c.modelo) != QLatin1String("390")) continue;
        for (const auto& [idioma, tipoVisto] : {std::pair{"C", cas}, std::pair{"E", eus}})
            EXPECT_THAT(AvisoTras(p, prompts, c.secuencia, QLatin1String(idioma)).toStdString(),
                        ::testing::HasSubstr(
                            QStringLiteral("(%1,(0,00))").arg(QLatin1String(tipoVisto)).toStdString()));
    }
}
