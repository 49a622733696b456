#pragma once

// A main window for tests of screens without the real one: it records the
// help documents asked for and opens nothing (or fails, when told to).
#include "core/RuntimeError.h"
#include "forms/VarGlobal.h"

#include <QStringList>

class PrincipalFalso : public FormularioPrincipal {
public:
    void MostrarAyuda(const QString& documento, const QString& marcador) override {
        if (booFallarAyuda) throw RuntimeError(QStringLiteral("Fallo provocado"));
        ayudas << documento + QLatin1Char('#') + marcador;
    }
    void ListaDeclarantes(bool, const QString&, CollectionPtr) override {}
    QStringList ayudas;
    bool booFallarAyuda = false;
};
