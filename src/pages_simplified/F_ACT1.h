#pragma once

// The activities page of model 310: five activities by modules, each by its
// epigraph (the rows of FilasEpigrafe), its module entries, correction
// index and seasonal type, with the percentage and payments that the tax
// component computes; the commission activity (row 6); the main-activity
// box. Accept acts as Next; the Detail buttons store the page and open the
// module grid of the row.

#include "PaginaActividades.h"

class F_ACT1 : public PaginaActividades {
    Q_OBJECT
public:
    explicit F_ACT1(QWidget* parent = nullptr);
    ~F_ACT1() override;

    // The list buttons cmdL(n): epigraph lists 0 to 5, extensions 6 to 10,
    // seasonal types 11 to 15.
    void cmdL_Click(int index);

protected:
    void loadPage() override;
    void afterLoadPage() override;
    void panMemExtra() override;
    void beforeMemPan() override;
    void closeAccepted(Rol rol) override;
    void afterDetail(int boton) override;

private:
    void chk_Click(bool marcada);
    void Temporada(int fila);
};
