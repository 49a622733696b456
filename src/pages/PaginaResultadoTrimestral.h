#pragma once

// The result page of the quarterly returns, one type for both regimes: the
// result with the amount to compensate or to pay, the no-activity mark, the
// complementary return (the tick chkAuto(0), bound to the return's mark),
// the amount paid with the earlier return and what remains to pay,
// surcharge, interest and the total debt. Which boxes can be typed follows
// the sign of the result and the tick (ResultadoPagina); the help line
// explains surcharge and interest. A configuration names the screen, the
// object and its fields, the header and the button bar.

#include "AyudantePagina.h"

struct DefinicionResultadoTrimestral {
    const char* pantalla;
    const char* objeto;
    MarcoPagina::Cabecera cabecera;
    std::vector<int> barra;
    const char* resultado;
    const char* compensar;
    const char* ingresar;
    const char* total;
    const char* recargo;
    const char* intereses;
    const char* ingresadoAnterior;
    const char* resultadoComplementaria;
    // The titles of the failures of the boxes' update after memory to
    // screen and of the accept sequence ("": the buttons').
    const char* tituloActualizar;
    const char* tituloGuardar;
};

class PaginaResultadoTrimestral : public PaginaDeclaracion {
    Q_OBJECT
public:
    QCheckBox* chkAuto() const;

protected:
    PaginaResultadoTrimestral(const DefinicionResultadoTrimestral& d, QWidget* parent);

private:
    ResultadoPagina m_resultado;
};
