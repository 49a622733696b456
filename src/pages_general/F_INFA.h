#pragma once

// The annual-information page of the annual summary (model 390, boxes 67
// to 102 of DEC_390): stocks, purchases of current goods, expenses and
// investment goods by rate with their bases and quotas (computed from the
// bases unless typed by hand, chk(0)), their totals, the deductible quota
// before the pro-rata rule (box 100) and the general and special pro-rata
// marks (chk(2), chk(3)) with the button Cmd(5) that opens the return's
// pro-rata lines. The no-stock box chk(1) sets both stocks to zero.
//
// The validation reads the return's pro-rata lines; its first warning is
// answered by ticking or unticking a pro-rata mark and accepting again.
// Pro-rata lines that the user agreed to drop (both marks unticked) go
// only when the page is stored, in the store's unit of work; a cancelled
// page keeps them.

#include "pages/AyudantePagina.h"

class QCheckBox;

class F_INFA : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_INFA(QWidget* parent = nullptr);
    QCheckBox* chk(int index) const;
    // The pro-rata lines button Cmd(5).
    void Cmd5_Click();

protected:
    void loadPage() override;
    const Collection* validationExtra() override;
    TrasAviso answerWarning(int lngCodigo) override;
    bool guardarRegistro(const DataSetPtr& datos) override;

private:
    void chk_click(int index, bool marcada);
    void Existencias(bool marcada);
    void Prorrata(int index, bool marcada);
    // Whether the return has pro-rata lines that stay (none once the user
    // agreed to drop them).
    bool booExistenProrratas();

    CuotasManuales m_cuotas;
    // The user agreed to drop the pro-rata lines: they go with the store.
    bool m_booVaciarProrratas = false;
    CollectionPtr m_lineas;
};
