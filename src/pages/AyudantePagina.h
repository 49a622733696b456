#pragma once

// The behaviours that recur on several return pages, each a helper that a
// page composes: the page's boxes locked and unlocked through the screen
// component, the values of its data set, its leave step.
//
//   CuotasManuales      the quotas typed by hand or computed, by a mark box
//   ResultadoPagina     the state table of a result page by the sign of
//                       the result, and the complementary-return tick
//   ListaCodigo         a pick-list button that writes a box and its field
//   GrupoOpciones       a group of option buttons opt(n)
// and, in EstadosPagina.h, the state table of a page.

#include "PaginaDeclaracion.h"

#include "core/Currency.h"
#include "forms/Diseno.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>

class QCheckBox;
class QRadioButton;
class EstadosPagina;

class AyudantePagina {
protected:
    explicit AyudantePagina(PaginaDeclaracion& pagina) : m_pagina(pagina) {}

    void Bloquear(const QString& objeto, const QString& campo, bool ajustar = false);
    void Desbloquear(const QString& objeto, const QString& campo);
    // The box bound to the field; nullptr when the page has none.
    ctlTextBox* caja(const QString& objeto, const QString& campo);
    // The set the page works on (its colDatos unless it works on a set of its own).
    DataSetPtr datos() const;
    // A field of that set, as text (blanks trimmed) or as an amount.
    QString texto(const QString& objeto, const QString& campo) const;
    Currency importe(const QString& objeto, const QString& campo) const;
    // The page's change flag set, and the leave step of a field's box.
    void marcarCambios();
    void salirDe(const QString& objeto, const QString& campo);
    const QString& strObjeto() const { return m_pagina.pagina.strNombreObjeto; }
    // The page's state table, applied by the frame after every memory-to-screen step.
    void usarEstados(EstadosPagina* estados);
    void conectarSalida(QWidget* control, std::function<void()> paso);
    const QString& strPantalla() const { return m_pagina.strNombrePantalla(); }

    PaginaDeclaracion& m_pagina;
};

// Quotas typed by hand: while the return's mark says they are computed (""
// or "N") the quotas are locked and the tax component computes them from
// their bases; ticking the mark box unlocks them, clearing it locks them and
// recalculates at once (ticking too where the page says so), the focus
// ending in the last base named.
class CuotasManuales : public AyudantePagina {
public:
    struct Campos {
        QString strObjetoMarca; // the mark is read from this object on every model
        QString strCampoMarca;
        QStringList cuotas;         // of the page's object, locked and unlocked in this order
        QStringList basesRecalculo; // the leave step of the first, the focus to the last
        // Ticking the box recalculates too (otherwise only clearing it does).
        bool booRecalcularAlMarcar = false;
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

// The result page's boxes by the sign of the result, as a state table
// (estados) for the frame to apply after every memory-to-screen step, and
// the complementary-return tick chkAuto(0) (chkAuto_click). Values are never
// emptied for a negative result: locked boxes keep them, and the tax
// component leaves them out of the debt.
class ResultadoPagina : public AyudantePagina {
public:
    struct Campos {
        QString strObjeto;
        QString resultado, ingresar; // read as amounts
        QString ingresadoAnterior;   // unlocked only while ticked with something to pay
        QString resultadoComplementaria;
        QStringList soloConIngreso; // surcharge and interest: editable only for a positive result
        QString strTituloEstados;   // the title of the state table's failures
    };
    ResultadoPagina(PaginaDeclaracion& pagina, Campos campos);
    ~ResultadoPagina();

    // Connects the tick box (its changes run Marcar, titled "chkAuto_click").
    void setCasilla(QCheckBox* casilla);
    void Marcar(bool marcada);

private:
    Campos m_campos;
    QCheckBox* m_casilla = nullptr;
    std::unique_ptr<EstadosPagina> m_estados;
};

// A pick-list button of a page: the user picks from a reference list, the
// code goes into the box txt(caja) and its field, and the box's leave step
// runs as if the user had left it.
class ListaCodigo : public AyudantePagina {
public:
    struct Definicion {
        int boton; // Cmd(boton)
        QString lista, tituloCas, tituloEus;
        int caja;
        QString objeto, campo;
    };
    ListaCodigo(PaginaDeclaracion& pagina, Definicion d);
    void Elegir();

private:
    Definicion m_d;
};

// The option buttons opt(n) of a page as one group: a choice is reported
// once, when an option becomes chosen (never for the one that is left), and
// the group can be left with no option chosen.
class GrupoOpciones : public AyudantePagina {
public:
    GrupoOpciones(PaginaDeclaracion& pagina, std::function<void(int)> alElegir,
                  const QString& grupo = QStringLiteral("opt"));
    // The chosen option's index; -1 when none is.
    int intElegida() const;
    // No option chosen (the group's exclusivity is off while clearing).
    void Limpiar();
    // The leave step of the group: paso runs when the focus really leaves
    // one of its options for a control outside the group.
    void conectarSalida(std::function<void()> paso);

private:
    QList<QRadioButton*> m_opciones;
};

// The grid cell of an amount box of a page: wide enough for the largest
// amount in its display form.
constexpr Diseno::Lugar celdaImporte(int fila, int columna) {
    return Diseno::celda(fila, columna, 1, 1, Diseno::kAnchoImporte);
}
