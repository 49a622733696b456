// The returns list in a started program: reached from the declarant list,
// a new return through the period dialog (stored with its sequence number,
// listed, selected and opened in the editor), the carry-forward question,
// the deletion over every table, the filters and the language.
#include "../declarants/Entorno.h"
#include "../declarants/Teclado.h"
#include "DatosDeclaracion.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarations/F_DECLARACION_LISTA.h"
#include "declarations/F_PERIODO.h"
#include "declarations/MovimientosDeclaracion.h"
#include "declarations/RegistroDeclaraciones.h"
#include "declarations/clsDeclaracion.h"
#include "forms/ServiciosDeclaraciones.h"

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
#include <gtest/gtest.h>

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

// A return of the declarant stored as a new one, as its pages leave it: the
// boxes typed, the rest computed by the tax component when it is stored.
void Guardar(const DataObjectPtr& declarante, const char* modelo, const char* periodo,
             std::initializer_list<std::pair<const char*, const char*>> casillas) {
    clsDeclaracion d;
    d.strModelo = QLatin1String(modelo);
    d.lngEjercicio = 2007;
    d.strPeriodo = QLatin1String(periodo);
    d.strNif = kNif;
    DataSetPtr datos = DataSet::create();
    datos->addObject(declarante, QStringLiteral("DECLARANTE"));
    ASSERT_TRUE(d.booNUEVA(datos));
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    DataObject& declaracion = *datos->object(QStringLiteral("DECLARACION"));
    objetos.AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("MODELO"), Value(d.strModelo),
                         declaracion);
    objetos.AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), Value(2007),
                         declaracion);
    objetos.AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("PERIODO"), Value(d.strPeriodo),
                         declaracion);
    objetos.AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("ST_SIMP"), Value("S"), declaracion);
    const QString objeto = QStringLiteral("DEC_") + QLatin1String(modelo);
    for (const auto& [campo, valor] : casillas)
        objetos.AsignarValor(objeto, QLatin1String(campo),
                             Value(Currency::fromPlainText(QLatin1String(valor))), *datos->object(objeto));
    ASSERT_TRUE(d.booALTA_SECUENCIA(datos, QStringLiteral("C")));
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
