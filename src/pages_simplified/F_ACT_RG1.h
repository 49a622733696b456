#pragma once

// The general-regime part of model 310 (boxes 75 to 79), object DEC_310:
// the leasing of real estate, its base, rate and quota, the deductible VAT
// and the general regime's result.

#include "PaginaRegimenGeneral.h"

class F_ACT_RG1 : public PaginaRegimenGeneral {
    Q_OBJECT
public:
    explicit F_ACT_RG1(QWidget* parent = nullptr);
};
