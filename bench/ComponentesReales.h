#pragma once

// The program's own screen and tax components in the run's globals of the
// page fixture, in place of the recording ones of the tests, so that a
// benchmark times what the user waits for.
#include "components/ValidadorNif.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "components/impl/pantallas/GestorPantallasBD.h"
#include "forms/VarGlobal.h"

#include <memory>

inline void usarComponentesReales(VarGlobal& g, bool booModelo310) {
    auto pantallas = std::make_shared<GestorPantallasBD>();
    pantallas->booInicializar(*g.objBDLectura);
    g.objGestorPantallas = pantallas;
    auto iva = std::make_shared<GestorIVAMotor>(&nuevoValidadorNif);
    iva->booDefinirObjetos(QStringLiteral("Titulo"),
                           {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                            "DEC_391", "FACTURAS", "CABECERA"},
                           booModelo310);
    iva->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(), g.objGestorMensajes.ref(),
                        GestorIVA::Listas::deListasCargadas(*g.colListas));
    g.objGestorIVA = iva;
}
