#pragma once

// The result page of model 391 (boxes 125 to 135), object DEC_391: the
// annual result page on the simplified regime's header, followed by the
// invoice series. Every memory-to-screen step has the tax component
// recompute the whole return first, so the result always follows the
// pages before it; the help line explains the two late-payment boxes.

#include "pages/PaginaResultadoAnual.h"

class F_RESUL5 : public PaginaResultadoAnual {
    Q_OBJECT
public:
    explicit F_RESUL5(QWidget* parent = nullptr);

protected:
    void beforeMemPan() override;
};
