#pragma once

// The result page of model 331 (boxes 39 to 44), object DEC_331: the result,
// the territory's refund, the amount to compensate, two variable amounts and
// the amount to refund. Each variable amount has a list of explanatory texts
// beside it; the lists are open only while there is a refund (box 40 not
// zero), and a text chosen opens its amount for typing and becomes its tool
// tip. The choice is stored with the return (the code of the text, which
// the printed form carries) and shown again when the page opens. The page is
// not recalculated at load; the first box or list left recalculates it.

#include "pages/AyudantePagina.h"
#include "pages/EstadosPagina.h"

class QComboBox;

class F_RESUL3 : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_RESUL3(QWidget* parent = nullptr);
    // The list of explanatory texts of variable amount i (0 for box 42, 1 for box 43).
    QComboBox* cbo(int i) const;

protected:
    void loadPage() override;
    void afterLoadPage() override;
    void panMemExtra() override;
    void afterMemPan() override;

private:
    // A choice in list i, by the user or by the page clearing it.
    void cbo_Click(int i);
    EstadosPagina m_estados;
};
