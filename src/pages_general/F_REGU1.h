#pragma once

// The adjustments page of the annual summary (model 390, all of DEC_390):
// the territorial table of a taxpayer taxed by several administrations
// (volume of operations and percentage of each, boxes 38 to 47, and their
// totals 48 and 49, computed) and the quota column (the difference 50, the
// quota attributable to Venzaro 51 and the resulting difference 53,
// computed; the quotas of earlier years 52 and the periodic returns'
// payments 54 and refunds 55, with the help line). The first warning is
// asked before the store.

#include "pages/PaginaDeclaracion.h"

class F_REGU1 : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_REGU1(QWidget* parent = nullptr);
};
