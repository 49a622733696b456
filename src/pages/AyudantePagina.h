#pragma once

// The behaviours that recur on several return pages, each a helper that a
// page composes: the page's boxes locked and unlocked through the screen
// component, the values of its data set, its leave step.
//
//   CuotasManuales      the quotas typed by hand or computed, by a mark box
//   ResultadoPagina     the boxes of a result page by the sign of the
//                       result, and the complementary-return tick
//   ConstruirPagina     the layout every page shares around its own boxes

#include "PaginaDeclaracion.h"

#include "core/Currency.h"
#include "forms/Diseno.h"

#include <QString>
#include <QStringList>
#include <span>

class QCheckBox;

class AyudantePagina {
protected:
    explicit AyudantePagina(PaginaDeclaracion& pagina) : m_pagina(pagina) {}

    void Bloquear(const QString& objeto, const QString& campo, bool ajustar = false);
    void Desbloquear(const QString& objeto, const QString& campo);
    // The box bound to the field; nullptr when the page has none.
    ctlTextBox* caja(const QString& objeto, const QString& campo);
    // A field of the page's data set, as text (blanks trimmed) or as an amount.
    QString texto(const QString& objeto, const QString& campo) const;
    Currency importe(const QString& objeto, const QString& campo) const;
    // The page's change flag set, and the leave step of a field's box.
    void marcarCambios();
    void salirDe(const QString& objeto, const QString& campo);
    const QString& strObjeto() const { return m_pagina.pagina.strNombreObjeto; }
    const QString& strPantalla() const { return m_pagina.strNombrePantalla(); }

    PaginaDeclaracion& m_pagina;
};

// Quotas typed by hand: while the return's mark says they are computed (""
// or "N") the quotas are locked and the tax component computes them from
// their bases; ticking the mark box unlocks them, clearing it locks them and
// recalculates at once, the focus ending in the first base.
class CuotasManuales : public AyudantePagina {
public:
    struct Campos {
        QString strObjetoMarca; // the mark is read from this object on every model
        QString strCampoMarca;
        QStringList cuotas;         // of the page's object, locked and unlocked in this order
        QStringList basesRecalculo; // the leave step of the first, the focus to the last
    };
    CuotasManuales(PaginaDeclaracion& pagina, Campos campos)
        : AyudantePagina(pagina), m_campos(std::move(campos)) {}

    // Load: locks the quotas unless the mark says they are typed by hand.
    void BloquearAlCargar();
    // The mark box's change, by the user or by memory-to-screen.
    void Marcar(bool marcada);

private:
    Campos m_campos;
};

// The result page's boxes by the sign of the result, after every
// memory-to-screen step (ActualizarPantalla), and the complementary-return
// tick (chkAuto_click). Values are never emptied for a negative result:
// locked boxes keep them, and the tax component leaves them out of the debt.
class ResultadoPagina : public AyudantePagina {
public:
    struct Campos {
        QString strObjeto;
        QString resultado, ingresar; // read as amounts
        QString ingresadoAnterior;   // unlocked only while ticked with something to pay
        QString resultadoComplementaria;
        QStringList soloConIngreso; // surcharge and interest: editable only for a positive result
    };
    ResultadoPagina(PaginaDeclaracion& pagina, Campos campos)
        : AyudantePagina(pagina), m_campos(std::move(campos)) {}

    // Connects the tick box (its changes run Marcar, titled "chkAuto_click").
    void setCasilla(QCheckBox* casilla);
    void Actualizar();
    void Marcar(bool marcada);

private:
    Campos m_campos;
    QCheckBox* m_casilla = nullptr;
};

// The grid cell of an amount box of a page: wide enough for the largest
// amount in its display form.
constexpr Diseno::Lugar celdaImporte(int fila, int columna) {
    return Diseno::celda(fila, columna, 1, 1, 1800);
}

// Lays out a return page: the header with the declarant and the return
// (Lbl(1) to Lbl(5), LblDat(1) to LblDat(5)), the frame "fra_0" in which the
// page's rows place their boxes, the page's rows (those with no parent go in
// the page's grid, rows 2 to 4), the help line LblInformativa(0) when asked,
// and the buttons Cmd(0) to Cmd(4). The focus follows the rows' order.
Diseno::Controles ConstruirPagina(QWidget* pagina, std::span<const Diseno::FilaDiseno> propias,
                                  bool booLineaAyuda);
