#pragma once

// A simplified-regime page opened offscreen on a new return of 2007 of its
// model, with the helpers its tests share: fields read and written in the
// return's data set, boxes found by the field they are bound to, typing
// into a box and leaving it.
#include "EntornoPaginas.h"

#include "library/ctlTextBox.h"
#include "support/FakePrompts.h"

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

    const QString M;
    FakePrompts prompts;
    EntornoPaginas e;
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();
    std::unique_ptr<Pagina> p;

private:
    QString m_pantalla;
};
