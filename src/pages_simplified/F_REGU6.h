#pragma once

// The second totals page of model 391 (boxes 116 to 121), object DEC_391:
// the intra-Community deliveries, the total of both regimes' results, the
// quotas to compensate from earlier years, the difference, and what was
// paid to and refunded by the tax authority. The help line explains the
// last three boxes that can be typed while one of them has the focus.

#include "PaginaTotales.h"

class F_REGU6 : public PaginaTotales {
    Q_OBJECT
public:
    explicit F_REGU6(QWidget* parent = nullptr);
};
