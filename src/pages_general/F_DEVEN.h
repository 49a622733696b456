#pragma once

// The accrued-tax page (boxes 02 to 22) of the returns of models 300, 320,
// 330, 331 and, on its own screen "F_DEVEN_390", 390: the bases at each
// rate with their quotas, which the tax component computes unless the
// quotas are typed by hand (the mark box chk(0)), and the total.

#include "pages/AyudantePagina.h"

class F_DEVEN : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_DEVEN(QWidget* parent = nullptr);

protected:
    void loadPage() override;

private:
    CuotasManuales m_cuotas;
};
