#pragma once

// The adjustments page of the quarterly return (models 300 and 320, boxes 29
// to 36): the difference between accrued and deductible tax and the share of
// the territory, both computed, the quotas of earlier periods to compensate
// (with the help line) and the operations with a right to a refund.

#include "pages/PaginaDeclaracion.h"

class F_REGU2 : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_REGU2(QWidget* parent = nullptr);
};
