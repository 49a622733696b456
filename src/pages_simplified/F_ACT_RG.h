#pragma once

// The general-regime part of model 391 (boxes 108 to 115), object DEC_391:
// the accrued VAT of the general regime (base, rate and quota), the VAT
// deductible on domestic operations, imports, intra-Community acquisitions
// and the regularisation of capital goods, and the general regime's result.

#include "PaginaRegimenGeneral.h"

class F_ACT_RG : public PaginaRegimenGeneral {
    Q_OBJECT
public:
    explicit F_ACT_RG(QWidget* parent = nullptr);
};
