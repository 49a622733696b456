#pragma once

// A simplified-regime page opened offscreen on a new return of 2007 of its
// model, with the helpers its tests share: fields read and written in the
// return's data set, boxes found by the field they are bound to, typing
// into a box and leaving it, and a code with its units typed ahead.
#include "EntornoPaginas.h"

#include "library/ctlTextBox.h"
#include "support/FakePrompts.h"
#include "support/TeclasEnCola.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

template <class Pagina> class PaginaSimplificadaPrueba : public ::testing::Test {
protected:
    PaginaSimplificadaPrueba(const char* modelo, const char* pantalla)
        : M(QStringLiteral("DEC_") + QLatin1String(modelo)), m_pantalla(QLatin1String(pantalla)) {
        registro->modelo = QLatin1String(modelo);
    }
    void SetUp() override {
        p = std::make_unique<Pagina>();
        p->objDeclaracion = registro;
        p->colDatos = e.datosNuevos();
        p->colDatos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(M), M);
        poner("DECLARACION", "EJERCICIO", Value(2007));
    }
    void abrir() {
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
    }
    void poner(const QString& o, const QString& c, const Value& v) {
        e.globales->objGestorObjetos->AsignarValor(o, c, v, *p->colDatos->object(o));
    }
    void poner(const char* o, const char* c, const Value& v) { poner(QLatin1String(o), QLatin1String(c), v); }
    QString campo(const QString& o, const QString& c) {
        return e.globales->objGestorObjetos->vntValor(o, c, *p->colDatos->object(o)).toText();
    }
    QString campo(const QString& c) { return campo(M, c); }
    Currency importe(const QString& c) { return Value(campo(c)).toCurrency(); }
    ctlTextBox* caja(const QString& c) {
        QWidget* w = nullptr;
        e.pantallas->booObtenerControl(p.get(), m_pantalla, M, c, w);
        return qobject_cast<ctlTextBox*>(w);
    }
    QPushButton* boton(const char* grupo, int i) {
        return p->template control<QPushButton>(QLatin1String(grupo), i);
    }
    void teclear(ctlTextBox* c, const char* texto) {
        Manos::escribir(c, QString::fromUtf8(texto));
        Manos::tab();
        QTest::qWait(10);
    }
    void teclear(const QString& c, const char* texto) { teclear(caja(c), texto); }
    void teclear(int i, const char* texto) { teclear(p->txt(i), texto); }
    // A fast typist on a busy machine: a code typed into activity 1's code
    // box, the key that leaves it (Enter or Tab), one unit of its first
    // module and the key again, all waiting before the page reads the first
    // of them. The code's leave step opens the modules and puts the focus on
    // the first before the unit is read: the code and the unit are in their
    // boxes and in memory, no box or pick list came up (the fake fails on
    // one), and the focus and the highlight are on the next module.
    void codigoYUnidadEnCola(const char* codigo, Qt::Key tecla) {
        caja("EPI_COD_1")->Enfocar();
        ASSERT_TRUE(TeclasEnCola(p.get())
                        .texto(QLatin1String(codigo))
                        .tecla(tecla)
                        .texto(QStringLiteral("1"))
                        .tecla(tecla)
                        .entregar());
        EXPECT_EQ(caja("EPI_COD_1")->Text(), QLatin1String(codigo));
        EXPECT_EQ(campo("EPIGRAFE_1"), QLatin1Char('1') + QLatin1String(codigo));
        EXPECT_EQ(caja("MODULO_1_1")->Text(), QStringLiteral("1,00"));
        EXPECT_EQ(importe("MODULO_1_1"), Currency::fromUnits(1));
        EXPECT_EQ(caja("EPI_COD_2")->Text(), QString());
        EXPECT_TRUE(prompts.calls().empty());
        EXPECT_TRUE(Manos::foco(caja("MODULO_2_1")));
        EXPECT_EQ(Manos::resaltadas(p.get()), QList<ctlTextBox*>{caja("MODULO_2_1")});
    }
    // The same typist with a code that no list holds: the code's leave step
    // empties it and asks for the epigraph list (declined here), and the
    // focus stays on the code box, so the unit typed ahead lands there and
    // is refused as well, without a second list; the next activity is
    // untouched.
    void codigoRechazadoYUnidadEnCola(Qt::Key tecla) {
        caja("EPI_COD_1")->Enfocar();
        const QString lista = listaEpigrafes();
        prompts.expectChoice(lista, -1);
        const std::size_t antes = prompts.calls().size();
        ASSERT_TRUE(TeclasEnCola(p.get())
                        .texto(QStringLiteral("99999"))
                        .tecla(tecla)
                        .texto(QStringLiteral("1"))
                        .tecla(tecla)
                        .entregar());
        EXPECT_EQ(caja("EPI_COD_1")->Text(), QString());
        EXPECT_EQ(campo("EPI_COD_1"), QString());
        EXPECT_EQ(caja("EPI_COD_2")->Text(), QString());
        EXPECT_EQ(campo("EPI_COD_2"), QString());
        EXPECT_EQ(prompts.calls().size(), antes + 1);
        if (prompts.calls().size() > antes) {
            EXPECT_EQ(prompts.calls()[antes].title, lista);
        }
        EXPECT_TRUE(Manos::foco(caja("EPI_COD_1")));
        EXPECT_EQ(Manos::resaltadas(p.get()), QList<ctlTextBox*>{caja("EPI_COD_1")});
    }

    // A code of activity 1 as a stored return holds it.
    void codigoGuardado(const char* codigo) {
        poner(M, QStringLiteral("EPI_COD_1"), Value(QLatin1String(codigo)));
        poner(M, QStringLiteral("EPI_SEC_1"), Value(QStringLiteral("1")));
        poner(M, QStringLiteral("EPIGRAFE_1"), Value(QLatin1Char('1') + QLatin1String(codigo)));
    }
    QString listaEpigrafes() const {
        return p->strIdioma == QLatin1String("E") ? QStringLiteral("Araubide erraztua - Epigrafea")
                                                  : QStringLiteral("Régimen Simplificado - Epígrafe");
    }
    // What comes right behind a code that no list holds, before the page
    // has shown the refusal's list.
    enum class TrasElRechazo {
        ClicEnSiguiente,       // typed, then a click on Siguiente
        ClicEnAceptar,         // typed, then a click on Aceptar
        ListaAntesDeSoltar,    // typed, Siguiente pressed, the list, Siguiente released
        IntroYTeclaSiguiente,  // the code, Enter and Siguiente's key in one batch
        TeclaSiguienteDosVeces // the code and Siguiente's key twice in one batch
    };
    // "99999" typed over activity 1's stored code, and then what follows:
    // nothing takes the page's values while the list is to come. The list
    // comes once, the page stays open, nothing is stored, and the refused
    // box, emptied, has the focus and the highlight.
    void codigoRechazadoYLuego(TrasElRechazo luego) {
        const int guardados = registro->intGuardados;
        QPushButton* siguiente = boton("Cmd", p->intBoton(DataScreen::Rol::Siguiente));
        QPushButton* aceptar = boton("Cmd", p->intBoton(DataScreen::Rol::Aceptar));
        prompts.clear();
        prompts.expectChoice(listaEpigrafes(), -1);
        switch (luego) {
        case TrasElRechazo::ClicEnSiguiente:
        case TrasElRechazo::ClicEnAceptar:
            Manos::escribir(caja("EPI_COD_1"), QStringLiteral("99999"));
            // Pressed and released before the page reads on: the list is still to come.
            QTest::mouseClick(luego == TrasElRechazo::ClicEnAceptar ? aceptar : siguiente, Qt::LeftButton);
            ASSERT_TRUE(TeclasEnCola(p.get()).entregar());
            break;
        case TrasElRechazo::ListaAntesDeSoltar:
            // A press held while the list comes: its release, after the
            // list, finds the button let go, neither pressed nor clicked.
            Manos::escribir(caja("EPI_COD_1"), QStringLiteral("99999"));
            QTest::mousePress(siguiente, Qt::LeftButton);
            ASSERT_TRUE(TeclasEnCola(p.get()).entregar());
            EXPECT_FALSE(siguiente->isDown());
            QTest::mouseRelease(siguiente, Qt::LeftButton);
            ASSERT_TRUE(TeclasEnCola(p.get()).entregar());
            break;
        case TrasElRechazo::IntroYTeclaSiguiente:
        case TrasElRechazo::TeclaSiguienteDosVeces: {
            caja("EPI_COD_1")->Enfocar();
            caja("EPI_COD_1")->txt()->selectAll();
            TeclasEnCola teclas(p.get());
            teclas.texto(QStringLiteral("99999"));
            if (luego == TrasElRechazo::IntroYTeclaSiguiente)
                teclas.tecla(Qt::Key_Return);
            else
                teclas.teclaDeAcceso(siguiente);
            ASSERT_TRUE(teclas.teclaDeAcceso(siguiente).entregar());
            break;
        }
        }
        ASSERT_EQ(prompts.calls().size(), 1u);
        EXPECT_EQ(prompts.last().kind, QStringLiteral("choice"));
        EXPECT_EQ(prompts.last().title, listaEpigrafes());
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->rolCierre(), DataScreen::Rol::Ninguno);
        EXPECT_EQ(registro->intGuardados, guardados);
        EXPECT_EQ(caja("EPI_COD_1")->Text(), QString());
        EXPECT_TRUE(Manos::foco(caja("EPI_COD_1")));
        EXPECT_EQ(Manos::resaltadas(p.get()), QList<ctlTextBox*>{caja("EPI_COD_1")});
    }

    const QString M;
    FakePrompts prompts;
    EntornoPaginas e;
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();
    std::unique_ptr<Pagina> p;

private:
    QString m_pantalla;
};
