#pragma once

// The result page of model 310 (boxes 82 to 90), object DEC_310: the
// quarterly result page on the simplified regime's header, the last page of
// the return's chain.

#include "pages/PaginaResultadoTrimestral.h"

class F_RESUL4 : public PaginaResultadoTrimestral {
    Q_OBJECT
public:
    explicit F_RESUL4(QWidget* parent = nullptr);
};
