#pragma once

// The agricultural activities page of model 310: three activities, each by
// its epigraph of the list "SA" (epigraph 91100 completed with an
// extension), its description and the quarter's income, with the index of
// quota, the percentage and the payment that the tax component computes;
// the main-activity box chk(1). The rows are those of FilasEpigrafe with the
// agricultural policy: the code box shows the code, EPI_ACT_n holds it with
// its extension (ACT_EXT_n).

#include "PaginaActividades.h"

class F_ACT2 : public PaginaActividades {
    Q_OBJECT
public:
    explicit F_ACT2(QWidget* parent = nullptr);

    // The list buttons cmdL(0) to cmdL(2) of the rows.
    void cmdL_Click(int index);

protected:
    void loadPage() override;
    void afterLoadPage() override;

private:
    void chk_Click(bool marcada);
};
