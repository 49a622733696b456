#pragma once

// What the tests of the presentation component share: a program folder with
// the reference database and a user database holding three returns of two
// declarants, and a filing object that records the call-backs it receives.

#include "components/GestorPresentaciones.h"
#include "components/impl/presentaciones/GestorPresentacionesImpl.h"
#include "core/RuntimeError.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QStringList>
#include <functional>

struct ProgramaPresentaciones {
    explicit ProgramaPresentaciones(const QString& idioma = QStringLiteral("C"));
    TempProgramFolder carpeta;
    QString usuario() const { return carpeta.file(QStringLiteral("QARNOW06.MDB")); }
    QString referencia() const { return carpeta.file(QStringLiteral("QARNOR06.MDB")); }
    void ejecutar(const QString& sql) const;
    // A component set up for the list and opened.
    GestorPresentacionesImpl gp;
};

// Records each call-back as "validar I 12345678Z,87654321X", "realizar I ...",
// "forma 12345678Z".
struct ObjetoFalso : IPresentacionCallbacks {
    QStringList llamadas;
    bool booValida = true;
    QStringList textos; // appended by the validation
    bool booRefrescar = false;
    bool booFallarRealizar = false;
    GestorPresentaciones* recibido = nullptr;
    std::function<void()> alRealizar;

    static QString nifs(const Collection& filas);
    bool booValidarSeleccion(const Collection& p_colDatos, QString p_strTipo,
                             Collection& p_colErrores) override;
    bool booRealizarPresentacion(Collection& p_colDatos, QString p_strTipo, bool& p_booRefrescar,
                                 GestorPresentaciones*& p_objPresentacion) override;
    bool booModificarFormaPago(GestorPresentaciones* p_objPresentacion, Collection& p_colDatos) override;
};

// Shows the filing list, runs the body while it is open and closes it with
// its exit button.
void ConLista(GestorPresentacionesImpl& gp, const std::function<void(FrmListaPresentaciones&)>& cuerpo);
// Clicks row fila (from 0) of the list's grid, with Ctrl to add it to the selection.
void PulsarFila(FrmListaPresentaciones& frm, int fila, bool conControl);
