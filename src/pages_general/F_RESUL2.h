#pragma once

// The result page of the periodic returns (models 300, 320 and 330, boxes 37
// to 45), object DEC_300: the quarterly result page on the general regime's
// header.

#include "pages/PaginaResultadoTrimestral.h"

class F_RESUL2 : public PaginaResultadoTrimestral {
    Q_OBJECT
public:
    explicit F_RESUL2(QWidget* parent = nullptr);
};
