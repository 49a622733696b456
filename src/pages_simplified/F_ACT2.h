#pragma once

// The agricultural activities page of model 310: three activities, each by
// its epigraph of the list "SA" (epigraph 91100 completed with an
// extension), its description and the quarter's income, with the index of
// quota, the percentage and the payment that the tax component computes;
// the main-activity box chk(1).
//
// The page keeps the code box and EPI_ACT_n itself: the box shows the code,
// the field holds the code followed by its extension (ACT_EXT_n). A box left
// at the code of the field keeps the extension; any other code replaces the
// field and clears the extension.

#include "pages/PaginaDeclaracion.h"

class ctlTextBox;

class F_ACT2 : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_ACT2(QWidget* parent = nullptr);

    // The list buttons cmdL(0) to cmdL(2) of the rows.
    void cmdL_Click(int index);

protected:
    void loadPage() override;
    void afterLoadPage() override;
    bool beforeLeave(int box) override;
    void panMemExtra() override;
    void afterMemPan() override;

private:
    // The row's epigraph, typed or picked.
    void TratamientoEpigrafe(int fila, bool booDesdeLista);
    void VaciarDatosEpigrafe(int fila);
    QString extensionElegida(const QString& codigo);
    void chk_Click(bool marcada);
    ctlTextBox* cajaCodigo(int fila) const;
    QString valor(const QString& objeto, const QString& campo) const;
    void poner(const QString& campo, const QString& valor);
};
