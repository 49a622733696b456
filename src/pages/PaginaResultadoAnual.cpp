/*
 * Builds the annual result page from a DefinicionResultadoAnual: a fixed layout in fra_0, a state
 * table keyed on the TIPO_RES text and the complementary tick, and the tick's own handler. The
 * constructor fills the data screen and page settings from the definition and wires the tick. The
 * frame applies m_estados after every memory-to-screen step, and beforeMemPan recalculates the
 * object just before that step. The table and chkAuto_click both lock and unlock AC_ING_ANT and
 * AC_DEV_ANT: the table by type, the handler by the amounts to pay and refund.
 */
#include "PaginaResultadoAnual.h"

#include "core/ErrorTrap.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QLabel>

namespace {
using Diseno::celda;
using Diseno::LineaCasilla;
using Diseno::Tipo;

// The type with its list button and legend; the result, the no-activity
// mark and the amounts to compensate, refund or pay; the complementary tick
// and its boxes; the two late-payment amounts and the total debt. The box
// numbers are the texts of the labels lblCte(1) to lblCte(11).
const std::vector<Diseno::FilaDiseno> kDiseno = [] {
    // Rows are appended in screen order because the focus follows the order of the rows; the type
    // line and its legend head the frame.
    std::vector<Diseno::FilaDiseno> f = {
        {"Lbl", 0, Tipo::Etiqueta, "fra_0", celda(0, 0)},
        {"txt", 0, Tipo::Caja, "fra_0", celda(0, 1)},
        {"Cmd", 4, Tipo::Boton, "fra_0", celda(0, 2)},
        {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(1, 0, 1, 3)},
    };
    const LineaCasilla resultado[] = {{2, 11, 1, 1}},
                       importes[] = {{4, 12, 3, 2}, {5, 13, 4, 3}, {6, 14, 5, 4}},
                       complementaria[] = {{8, 17, 6, 8}, {9, 18, 7, 9}, {10, 19, 8, 10}},
                       deuda[] = {{11, 20, 9, 6}, {12, 21, 10, 5}, {13, 22, 11, 7}};
    auto anadir = [&f](std::span<const LineaCasilla> l) {
        for (const auto& r : Diseno::lineas(l, "fra_0"))
            f.push_back(r);
    };
    anadir(resultado);
    // The no-activity mark sits between the result and the amounts, so it is inserted here rather
    // than with either group.
    f.insert(f.end(), {{"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(3, 0)},
                       {"lblCte", 2, Tipo::Etiqueta, "fra_0", celda(3, 1)}});
    anadir(importes);
    f.push_back({"chkAuto", 0, Tipo::Casilla, "fra_0", celda(7, 0, 1, 3)});
    anadir(complementaria);
    anadir(deuda);
    return f;
}();

using H = EstadosPagina::Hacer;
using D = EstadosPagina::Destino;
// Besides the object's fields, the state table acts on these controls: the list button, the type
// legend and the tick.
const D kBoton = EstadosPagina::control(QStringLiteral("Cmd"), 4);
const D kLeyenda = EstadosPagina::control(QStringLiteral("Lbl"), 16);
const D kCasilla = EstadosPagina::control(QStringLiteral("chkAuto"), 0);

MarcoPagina marco(const DefinicionResultadoAnual& d) {
    MarcoPagina m;
    m.cabecera = d.cabecera;
    m.barra = d.barra;
    m.lineaAyuda = true;
    return m;
}

// The page's controls by the type of the result; a type outside the list
// changes nothing.
std::vector<EstadosPagina::Estado> tablaEstados(const DefinicionResultadoAnual& def) {
    const QString o = QLatin1String(def.objeto);
    auto campo = [o](const char* nombre) { return EstadosPagina::campo(o, QLatin1String(nombre)); };
    auto tipoEs = [o](std::initializer_list<const char*> tipos) {
        QStringList t;
        for (const char* c : tipos)
            t << QLatin1String(c);
        // Each predicate compares the TIPO_RES text of the page's object with its own copy of the
        // listed types, so an empty entry matches a type not yet chosen.
        return [t, o](const EstadosPagina& e) { return t.contains(e.texto(o, QStringLiteral("TIPO_RES"))); };
    };
    auto marcada = [](const EstadosPagina& e) { return e.marcada(QStringLiteral("chkAuto"), 0); };
    // The type box and its legend go with the button where the page says so.
    auto boton = [&](H hacer) {
        std::vector<EstadosPagina::Accion> a = {{hacer, kBoton}};
        // With booOcultarTipo, the type box and the legend get the same action as the button, so
        // all three hide for "I" and "S" and all three show for "C" and "D".
        if (def.booOcultarTipo) a.insert(a.end(), {{hacer, campo("TIPO_RES")}, {hacer, kLeyenda}});
        return a;
    };
    auto mas = [](std::vector<EstadosPagina::Accion> a, std::initializer_list<EstadosPagina::Accion> b) {
        a.insert(a.end(), b);
        return a;
    };
    // Within "C" and "D", the two AC_DEV_ANT rows have opposite conditions. For "D" with the tick
    // set, the unlocking row matches. For "C" with the tick set, only the locking row matches.
    const auto cd = tipoEs({"C", "D"}), d = tipoEs({"D"}), i = tipoEs({"I"});
    return {
        {cd, mas(boton(H::Mostrar), {{H::BloquearAjustar, campo(def.demora1)},
                                     {H::BloquearAjustar, campo(def.demora2)},
                                     {H::BloquearAjustar, campo("AC_ING_ANT")},
                                     {H::Habilitar, kCasilla}})},
        // What was refunded before is typed on a complementary refund only.
        {[d, marcada](const EstadosPagina& e) { return d(e) && marcada(e); },
         {{H::Desbloquear, campo("AC_DEV_ANT")}}},
        {[cd, d, marcada](const EstadosPagina& e) { return cd(e) && !(d(e) && marcada(e)); },
         {{H::BloquearAjustar, campo("AC_DEV_ANT")}}},
        {i, mas(boton(H::Ocultar), {{H::Desbloquear, campo(def.demora1)},
                                    {H::Desbloquear, campo(def.demora2)},
                                    {H::Habilitar, kCasilla}})},
        {[i, marcada](const EstadosPagina& e) { return i(e) && marcada(e); },
         {{H::Desbloquear, campo("AC_ING_ANT")}, {H::Desbloquear, campo("AC_DEV_ANT")}}},
        // Both late-payment amounts count only for "I": both are locked, so
        // that nothing is typed here that the return would not count.
        {tipoEs({"S"}), mas(boton(H::Ocultar), {{H::Bloquear, campo(def.demora1)},
                                                {H::Bloquear, campo(def.demora2)},
                                                {H::Desmarcar, kCasilla},
                                                {H::Deshabilitar, kCasilla}})},
        {tipoEs({""}), {{H::Mostrar, kBoton}, {H::Desmarcar, kCasilla}, {H::Deshabilitar, kCasilla}}},
    };
}
} // namespace

// The definition is held by reference, so it must outlive the page.
PaginaResultadoAnual::PaginaResultadoAnual(const DefinicionResultadoAnual& d, QWidget* parent)
    : PaginaDeclaracion(QLatin1String(d.pantalla), kDiseno, marco(d), parent), m_d(d),
      m_estados(*this, tablaEstados(d), QStringLiteral("ActualizarPantalla")),
      m_lista(*this,
              {4, QStringLiteral("TIPO_RES"), QString::fromUtf8(d.tituloListaCas),
               QString::fromUtf8(d.tituloListaEus), 0, QLatin1String(d.objeto), QStringLiteral("TIPO_RES")}) {
    const QString o = QLatin1String(d.objeto);
    ajustes.strMarcadorAyuda = QStringLiteral("RESULTADO");
    ajustes.botones = d.botones;
    ajustes.booPreguntarAviso = true;
    ajustes.booRecalcularAlCargar = true;
    ajustes.strTituloGuardar = QLatin1String(d.tituloGuardar);
    // The definition's locks come first, then the three complementary boxes, each locked and
    // adjusted; the table and the tick's handler unlock them again where they apply.
    for (const char* c : d.bloqueados)
        ajustes.bloqueados.push_back({o, QLatin1String(c)});
    for (const char* c : {"AC_ING_ANT", "AC_DEV_ANT", "AC_RES_ING"})
        ajustes.bloqueados.push_back({o, QLatin1String(c), true});
    pagina.strNombreObjeto = o;
    pagina.estados = &m_estados;
    pagina.camposLineaAyuda = {{o, QLatin1String(d.demora1)}, {o, QLatin1String(d.demora2)}};
    // toggled is also emitted when the state table clears the tick, so the boxes follow both the
    // user and the table; the handler runs trapped under the name chkAuto_click.
    connect(chkAuto(), &QCheckBox::toggled, this,
            [this](bool m) { trappedVoid(QStringLiteral("chkAuto_click"), [&] { chkAuto_click(m); }); });
}

void PaginaResultadoAnual::beforeMemPan() {
    // The object is recomputed from colDatos before each memory-to-screen step, so the screen and
    // the state table applied after it see current amounts.
    varGlobal().objGestorIVA->CalcularObjeto(*colDatos, QLatin1String(m_d.objeto));
}

QCheckBox* PaginaResultadoAnual::chkAuto() const {
    return control<QCheckBox>(QStringLiteral("chkAuto"), 0);
}

void PaginaResultadoAnual::chkAuto_click(bool marcada) {
    const QString o = QLatin1String(m_d.objeto);
    const Currency ingresar = m_estados.importe(o, QLatin1String(m_d.ingresar)),
                   devolver = m_estados.importe(o, QLatin1String(m_d.devolver));
    // Empties the box only if it is found on the page; the lock is applied either way.
    auto vaciar = [this, &o](const char* c, bool bloquear) {
        if (ctlTextBox* t = caja(o, QLatin1String(c))) t->Text(QString());
        if (bloquear) Bloquear(o, QLatin1String(c));
    };
    // What the earlier return paid can be typed only on a ticked return with something to pay.
    // Otherwise it and what remains to pay are emptied; AC_RES_ING is not locked again, being
    // locked at load.
    if (marcada && !ingresar.isZero()) {
        Desbloquear(o, QStringLiteral("AC_ING_ANT"));
    } else {
        vaciar("AC_ING_ANT", true);
        vaciar("AC_RES_ING", false);
    }
    // For example, ticked with nothing to pay and 150 to refund: AC_ING_ANT is emptied and locked,
    // AC_RES_ING is emptied and AC_DEV_ANT is unlocked. Unticking empties all three boxes and
    // locks the first two.
    if (marcada && (!ingresar.isZero() || !devolver.isZero()))
        Desbloquear(o, QStringLiteral("AC_DEV_ANT"));
    else
        vaciar("AC_DEV_ANT", true);
}
