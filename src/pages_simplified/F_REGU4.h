#pragma once

// The totals of model 310 (boxes 68 to 74 and 79 to 81), object DEC_310:
// the activities' payments on account, the further accrued VAT and the
// deductible VAT on fixed assets of the simplified regime, its result, the
// general regime's result, the intra-Community deliveries and the quotas to
// compensate from earlier periods.

#include "PaginaTotales.h"

class F_REGU4 : public PaginaTotales {
    Q_OBJECT
public:
    explicit F_REGU4(QWidget* parent = nullptr);
};
