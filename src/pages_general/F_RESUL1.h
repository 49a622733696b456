#pragma once

// The result page of the annual return (boxes 56 to 66), object DEC_390:
// the annual result page on the general regime's header. Surcharge and
// interest can be typed only while the result is to pay ("I"); the type
// box, its legend and its title show only while the user can choose.

#include "pages/PaginaResultadoAnual.h"

class F_RESUL1 : public PaginaResultadoAnual {
    Q_OBJECT
public:
    explicit F_RESUL1(QWidget* parent = nullptr);

protected:
    void loadPage() override;
    void afterMemPan() override;

private:
    QString strTituloTipoRes;
};
