#pragma once

// The result page of model 391 (boxes 125 to 135), object DEC_391: the
// annual result page on the simplified regime's header, followed by the
// invoice series.

#include "pages/PaginaResultadoAnual.h"

class F_RESUL5 : public PaginaResultadoAnual {
    Q_OBJECT
public:
    explicit F_RESUL5(QWidget* parent = nullptr);
};
