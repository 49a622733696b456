#pragma once

// A main window for tests of screens without the real one: it records the
// help documents asked for and opens nothing.
#include "forms/VarGlobal.h"

#include <QStringList>

class PrincipalFalso : public FormularioPrincipal {
public:
    void MostrarAyuda(const QString& documento, const QString& marcador) override {
        ayudas << documento + QLatin1Char('#') + marcador;
    }
    void ListaDeclarantes(bool, const QString&, CollectionPtr) override {}
    QStringList ayudas;
};
