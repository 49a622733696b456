#pragma once

// The invoice-series page, the last page of the annual returns of both
// regimes (models 390 and 391), object FACTURAS: twelve issued and twelve
// received series, each with its first and last invoice number. Series
// "RESTOFAC" in the twelfth row stands for all remaining invoices: its first
// number is 1 and locked. The "no invoices" box empties both tables and
// disables them. The page computes nothing and has no leave step: what is
// typed reaches memory when an accept starts, and is checked then by the
// tax component, the first warning asked. The header shows the declarant's
// main activity except on model 390. The editor keeps the page for the
// next visit: the visit's tick, frames and RESTOFAC locks go back to a new
// page's before the load.

#include "pages/PaginaDeclaracion.h"

class QCheckBox;
class QGroupBox;

class F_LIBFAC : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_LIBFAC(QWidget* parent = nullptr);
    QCheckBox* chk() const;
    // The tables of the issued (0) and the received (1) invoices.
    QGroupBox* fra(int i) const;

protected:
    void reopenPage() override;

private:
    // The change of any box: the RESTOFAC rule of row 12, issued side first.
    void txt_Change(int indice);
    // The "no invoices" box.
    void chk_Click(bool marcada);
};
