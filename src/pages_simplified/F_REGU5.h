#pragma once

// The first totals page of model 391 (boxes 99 to 107), object DEC_391: the
// sums of the simplified regime's quotas, the further accrued VAT, the
// total accrued quota, the deductible VAT on fixed assets and on the
// regularisation of capital goods, and the simplified regime's result.
// The editor has no button of its own for it: it is reached along the
// chain only.

#include "PaginaTotales.h"

class F_REGU5 : public PaginaTotales {
    Q_OBJECT
public:
    explicit F_REGU5(QWidget* parent = nullptr);
};
