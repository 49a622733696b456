#pragma once

// The result page of the annual return (boxes 56 to 66), object DEC_390:
// the type of the result txt(0), chosen for a negative result between
// compensation and refund with the list button Cmd(4); the result and the
// amounts to compensate, refund or pay; the complementary return; surcharge
// and interest, which can be typed only while the result is to pay ("I");
// and the total debt. Which boxes can be typed and which controls show
// follow the type of the result and the complementary-return tick. The page
// is recalculated at load.

#include "pages/AyudantePagina.h"
#include "pages/EstadosPagina.h"

class F_RESUL1 : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_RESUL1(QWidget* parent = nullptr);
    QCheckBox* chkAuto() const;
    // The list button's choice (Cmd(4)).
    void Cmd4_Click() { m_lista.Elegir(); }

protected:
    void loadPage() override;
    void afterMemPan() override;

private:
    // The complementary-return tick, by the user or by the state table.
    void chkAuto_click(bool marcada);
    QString strTituloTipoRes;
    EstadosPagina m_estados;
    ListaCodigo m_lista;
};
