#pragma once

// The result page of the periodic returns (models 300, 320 and 330, boxes 37
// to 45), object DEC_300: the result with the amount to compensate or to
// pay, the complementary return, surcharge, interest and the total debt.
// Which boxes can be typed follows the sign of the result and the
// complementary-return tick chkAuto(0).

#include "pages/AyudantePagina.h"

class F_RESUL2 : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_RESUL2(QWidget* parent = nullptr);
    QCheckBox* chkAuto() const;

private:
    ResultadoPagina m_resultado;
};
