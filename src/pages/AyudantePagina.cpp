/*
 * Small helpers that a return page composes, each working through the page's PaginaDeclaracion and
 * its working data set. CuotasManuales locks or unlocks quota boxes from a mark field.
 * ResultadoPagina builds an EstadosPagina table keyed on the sign of the result and handles the
 * complementary-return tick. ListaCodigo writes a picked code into a box, then into the data, then
 * runs the box's leave step. GrupoOpciones reports which option became chosen and runs a leave
 * step only when focus goes outside the group.
 */
#include "AyudantePagina.h"

#include "EstadosPagina.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

void AyudantePagina::Bloquear(const QString& objeto, const QString& campo, bool ajustar) {
    m_pagina.Bloquear(objeto, campo, ajustar);
}

void AyudantePagina::Desbloquear(const QString& objeto, const QString& campo) {
    m_pagina.Desbloquear(objeto, campo);
}

ctlTextBox* AyudantePagina::caja(const QString& objeto, const QString& campo) {
    return m_pagina.caja(objeto, campo);
}

QString AyudantePagina::texto(const QString& objeto, const QString& campo) const {
    // Reads the field through the object manager from the set's object named objeto, then converts
    // it to text and trims blanks.
    const Value v = varGlobal().objGestorObjetos->vntValor(objeto, campo, *datos()->object(objeto));
    return trimBlanks(v.toText());
}

Currency AyudantePagina::importe(const QString& objeto, const QString& campo) const {
    return varGlobal().objGestorObjetos->vntValor(objeto, campo, *datos()->object(objeto)).toCurrency();
}

DataSetPtr AyudantePagina::datos() const {
    return m_pagina.workingSet();
}

void AyudantePagina::usarEstados(EstadosPagina* estados) {
    m_pagina.pagina.estados = estados;
}

void AyudantePagina::conectarSalida(QWidget* control, std::function<void()> paso) {
    m_pagina.conectarSalida(control, std::move(paso));
}

void AyudantePagina::marcarCambios() {
    m_pagina.marcarCambios(true);
}

void AyudantePagina::salirDe(const QString& objeto, const QString& campo) {
    const int i = m_pagina.intIndice(objeto, campo);
    // A negative index means the page binds no box to this field, so no leave step runs.
    if (i >= 0) m_pagina.txt_LostFocus(i);
}

// ---------------------------------------------------------------- manual quotas

void CuotasManuales::BloquearAlCargar() {
    const QString marca = texto(m_campos.strObjetoMarca, m_campos.strCampoMarca);
    // Only an empty mark or "N" means the quotas are computed. Any other mark, such as "S", leaves
    // them unlocked.
    if (!marca.isEmpty() && marca != QLatin1String("N")) return;
    for (const QString& c : m_campos.cuotas)
        Bloquear(strObjeto(), c);
}

void CuotasManuales::Marcar(bool marcada) {
    for (const QString& c : m_campos.cuotas)
        marcada ? Desbloquear(strObjeto(), c) : Bloquear(strObjeto(), c);
    // Ticking stops here unless booRecalcularAlMarcar is set. Clearing always flags changes and
    // recalculates.
    if (marcada && !m_campos.booRecalcularAlMarcar) return;
    marcarCambios();
    // The quotas are computed again from their bases at once; the focus ends in the first base.
    if (!m_campos.basesRecalculo.isEmpty()) salirDe(strObjeto(), m_campos.basesRecalculo.first());
    // Focus goes to the last base named. With no bases, value(-1) yields an empty field name.
    if (ctlTextBox* c = caja(strObjeto(), m_campos.basesRecalculo.value(m_campos.basesRecalculo.size() - 1)))
        c->Enfocar();
}

// ---------------------------------------------------------------- result page

ResultadoPagina::ResultadoPagina(PaginaDeclaracion& pagina, Campos campos)
    : AyudantePagina(pagina), m_campos(std::move(campos)) {
    using H = EstadosPagina::Hacer;
    const QString o = m_campos.strObjeto;
    const QString resultado = m_campos.resultado;
    // Maps the result amount to a sign, for example 150 gives 1, -20 gives -1 and 0 gives 0. It
    // captures copies of the names, so the lambdas do not depend on m_campos.
    auto signo = [o, resultado](const EstadosPagina& e) {
        const Currency r = e.importe(o, resultado);
        return r > Currency() ? 1 : (r < Currency() ? -1 : 0);
    };
    const EstadosPagina::Destino casilla = EstadosPagina::control(QStringLiteral("chkAuto"), 0);
    const EstadosPagina::Destino anterior = EstadosPagina::campo(o, m_campos.ingresadoAnterior);
    std::vector<EstadosPagina::Accion> aPagar, aCompensar;
    for (const QString& c : m_campos.soloConIngreso) {
        aPagar.push_back({H::Desbloquear, EstadosPagina::campo(o, c)});
        aCompensar.push_back({H::Bloquear, EstadosPagina::campo(o, c)});
    }
    aPagar.push_back({H::Habilitar, casilla});
    // In aCompensar, enabling the tick comes before the Bloquear actions. In aPagar it comes after
    // the Desbloquear actions.
    aCompensar.insert(aCompensar.begin(), {H::Habilitar, casilla});
    // Locks the earlier payment with adjustment, after the surcharge and interest boxes.
    aCompensar.push_back({H::BloquearAjustar, anterior});
    m_estados = std::make_unique<EstadosPagina>(
        pagina,
        std::vector<EstadosPagina::Estado>{
            {[signo](const EstadosPagina& e) { return signo(e) > 0; }, aPagar},
            // A complementary return with something to pay: the earlier payment can be typed.
            {[signo](const EstadosPagina& e) {
                 return signo(e) > 0 && e.marcada(QStringLiteral("chkAuto"), 0);
             },
             {{H::Desbloquear, anterior}}},
            {[signo](const EstadosPagina& e) { return signo(e) < 0; }, aCompensar},
            // Nothing to pay or compensate: no complementary return (unticking runs Marcar).
            {[signo](const EstadosPagina& e) { return signo(e) == 0; },
             {{H::Desmarcar, casilla}, {H::Deshabilitar, casilla}}},
        },
        m_campos.strTituloEstados);
    usarEstados(m_estados.get());
}

ResultadoPagina::~ResultadoPagina() = default;

void ResultadoPagina::setCasilla(QCheckBox* casilla) {
    m_casilla = casilla;
    if (!casilla) return;
    // The page is the connection's context, so the connection ends when the page is destroyed.
    // Failures in Marcar are trapped under the name "chkAuto_click".
    QObject::connect(casilla, &QCheckBox::toggled, &m_pagina, [this](bool marcada) {
        trappedVoid(QStringLiteral("chkAuto_click"), [&] { Marcar(marcada); });
    });
}

void ResultadoPagina::Marcar(bool marcada) {
    const QString& o = m_campos.strObjeto;
    Currency ingresar;
    // If reading the amount fails inside the trap, ingresar keeps its constructed value.
    trappedVoid(QStringLiteral("chkAuto_click"), [&] { ingresar = importe(o, m_campos.ingresar); });
    // Ticked with an amount to pay, the earlier payment is only unlocked and its value kept.
    if (marcada && !ingresar.isZero()) {
        Desbloquear(o, m_campos.ingresadoAnterior);
        return;
    }
    // Emptying a box is an edit: the empty values reach memory with the next transfer.
    if (ctlTextBox* c = caja(o, m_campos.ingresadoAnterior)) c->Text(QString());
    // The box is emptied before it is locked. The complementary result is emptied too.
    Bloquear(o, m_campos.ingresadoAnterior);
    if (ctlTextBox* c = caja(o, m_campos.resultadoComplementaria)) c->Text(QString());
}

// ---------------------------------------------------------------- pick-list button

ListaCodigo::ListaCodigo(PaginaDeclaracion& pagina, Definicion d)
    : AyudantePagina(pagina), m_d(std::move(d)) {
    // The button is the page's control named "Cmd" with index boton.
    auto* boton = pagina.control<QPushButton>(QStringLiteral("Cmd"), m_d.boton);
    QObject::connect(boton, &QPushButton::clicked, &pagina,
                     [this] { trappedVoid(QStringLiteral("Cmd_Click"), [&] { Elegir(); }); });
}

void ListaCodigo::Elegir() {
    VarGlobal& g = varGlobal();
    const QString idioma = m_pagina.strIdioma;
    QString codigo, descripcion;
    // When the selection call returns false, nothing is written.
    if (!g.objGestorPantallas->booSeleccionarDeLista(*g.colListas->object<Collection>(m_d.lista), idioma,
                                                     codigo, descripcion,
                                                     textFor(idioma, m_d.tituloCas, m_d.tituloEus)))
        return;
    // The order is box text, then the data field, then the leave step, as if the user had typed
    // the code and left.
    m_pagina.txt(m_d.caja)->Text(codigo);
    g.objGestorObjetos->AsignarValor(m_d.objeto, m_d.campo, Value(codigo), *datos()->object(m_d.objeto));
    m_pagina.txt_LostFocus(m_d.caja);
}

// ---------------------------------------------------------------- option group

GrupoOpciones::GrupoOpciones(PaginaDeclaracion& pagina, std::function<void(int)> alElegir,
                             const QString& grupo)
    : AyudantePagina(pagina) {
    m_opciones = GrupoControles::miembros<QRadioButton>(&pagina, grupo);
    for (QRadioButton* r : m_opciones) {
        // Each connection captures its own member's index, which alElegir receives.
        const int i = GrupoControles::intIndice(r);
        QObject::connect(r, &QRadioButton::toggled, &pagina, [alElegir, i](bool elegida) {
            // Only the option that becomes checked reports. The option unchecked by the same click
            // stays silent.
            if (elegida) trappedVoid(QStringLiteral("opt_Click"), [&] { alElegir(i); });
        });
    }
}

int GrupoOpciones::intElegida() const {
    for (QRadioButton* r : m_opciones)
        if (r->isChecked()) return GrupoControles::intIndice(r);
    return -1;
}

void GrupoOpciones::Limpiar() {
    for (QRadioButton* r : m_opciones) {
        // An auto-exclusive button cannot be unchecked while it is the group's checked one, so
        // exclusivity is switched off around setChecked and then restored.
        const bool exclusiva = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(exclusiva);
    }
}

void GrupoOpciones::conectarSalida(std::function<void()> paso) {
    for (QRadioButton* r : m_opciones)
        AyudantePagina::conectarSalida(r, [this, paso] {
            // A move between the group's own options does not leave it.
            auto* destino = qobject_cast<QRadioButton*>(QApplication::focusWidget());
            // Moving focus to another option of the same group skips paso. When focus goes to a
            // non-radio control or to no widget, the cast yields nullptr and paso runs.
            if (destino && m_opciones.contains(destino)) return;
            paso();
        });
}
