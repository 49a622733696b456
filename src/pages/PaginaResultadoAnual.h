#pragma once

// The result page of the annual summaries, one type for both regimes: the
// type of the result txt(0), chosen between compensation and refund with
// the list button Cmd(4) while the result is a credit or not yet typed; the
// result and the amounts to compensate, refund or pay; the no-activity
// mark; the complementary return (the tick chkAuto(0), bound to the
// return's mark) with what the earlier return paid and was refunded and
// what remains to pay; the two late-payment amounts, which can be typed
// only while the result is to pay ("I"); and the total debt. Which boxes
// can be typed and which controls show follow the type of the result and
// the tick. Every memory-to-screen step has the tax component recompute the
// whole return's object first, so the result always follows the pages
// before it; the help line explains the two late-payment boxes. The page
// is recalculated at load and asks the first warning before it stores. A
// configuration names the screen, the object and its fields, the header,
// the buttons and the list's title.

#include "AyudantePagina.h"
#include "EstadosPagina.h"

#include <map>

struct DefinicionResultadoAnual {
    const char* pantalla;
    const char* objeto;
    MarcoPagina::Cabecera cabecera;
    std::vector<int> barra;
    std::map<int, DataScreen::Rol> botones; // Cmd(4) is the list's, always
    const char *devolver, *ingresar;        // what the complementary tick opens follows them
    const char *demora1, *demora2;          // the two late-payment amounts
    // Locked at load, in this order; the complementary return's three
    // boxes follow, each adjusted after its lock.
    std::vector<const char*> bloqueados;
    const char *tituloListaCas, *tituloListaEus;
    // Types "I" and "S" hide the type box and its legend Lbl(16) with the button.
    bool booOcultarTipo;
    // The title of the accept sequence's failures ("": the buttons').
    const char* tituloGuardar;
};

class PaginaResultadoAnual : public PaginaDeclaracion {
    Q_OBJECT
public:
    QCheckBox* chkAuto() const;
    // The list button's choice (Cmd(4)).
    void Cmd4_Click() { m_lista.Elegir(); }

protected:
    PaginaResultadoAnual(const DefinicionResultadoAnual& d, QWidget* parent);
    // The page's data set, as its state table reads it.
    const EstadosPagina& estados() const { return m_estados; }
    void beforeMemPan() override;

private:
    // The complementary-return tick, by the user or by the state table.
    void chkAuto_click(bool marcada);
    const DefinicionResultadoAnual& m_d;
    EstadosPagina m_estados;
    ListaCodigo m_lista;
};
