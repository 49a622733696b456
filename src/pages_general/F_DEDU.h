#pragma once

// The deductible-tax page (boxes 23 to 28) of the returns of models 300,
// 320, 330, 331 and, on its own screen "F_DEDU_390", 390. The total is
// computed; box 27, the regularisation of investment goods, is typed only on
// the annual returns.

#include "pages/PaginaDeclaracion.h"

class F_DEDU : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_DEDU(QWidget* parent = nullptr);

protected:
    void loadPage() override;
};
