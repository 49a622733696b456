/*
 * Runs the page's state table. Each state's condition is read against the page, and when it holds,
 * its actions run in table order on their target. A lock on a field goes through the page's
 * Bloquear or Desbloquear. Any other action finds its widget either by the field's binding,
 * through the screen manager, or by group and index, and stops with error 340 naming the control
 * when it is absent.
 */
#include "EstadosPagina.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

// False both when the control is missing and when it is not a button.
bool EstadosPagina::marcada(const QString& grupo, int indice) const {
    auto* b = qobject_cast<QAbstractButton*>(GrupoControles::buscar(&m_pagina, grupo, indice));
    return b && b->isChecked();
}

void EstadosPagina::Aplicar() {
    const QString& titulo = m_strTitulo;
    // A condition that throws is reported only on the first failure of this pass and counts as not
    // holding; the later states are still read.
    bool avisado = false;
    for (const Estado& e : m_estados) {
        bool cumple = false;
        try {
            cumple = e.cuando(*this);
        } catch (...) {
            if (!avisado) reportError(titulo, describeException(std::current_exception()));
            avisado = true;
        }
        if (!cumple) continue;
        // All of one state's actions run as a single trapped step under the table's title.
        trappedVoid(titulo, [&] {
            for (const Accion& a : e.acciones)
                Ejecutar(a);
        });
    }
}

void EstadosPagina::Ejecutar(const Accion& a) {
    const Destino& d = a.destino;
    // An empty group means the target is named by object and field.
    const bool porCampo = d.grupo.isEmpty();
    using H = EstadosPagina::Hacer;
    // Locks on a field go through the screen component.
    if (porCampo && (a.hacer == H::Bloquear || a.hacer == H::BloquearAjustar || a.hacer == H::Desbloquear)) {
        if (a.hacer == H::Desbloquear)
            Desbloquear(d.objeto, d.campo);
        else
            Bloquear(d.objeto, d.campo, a.hacer == H::BloquearAjustar);
        return;
    }
    QWidget* w = nullptr;
    if (porCampo)
        varGlobal().objGestorPantallas->booObtenerControl(&m_pagina, strPantalla(), d.objeto, d.campo, w);
    else
        w = qobject_cast<QWidget*>(GrupoControles::buscar(&m_pagina, d.grupo, d.indice));
    if (!w)
        throw RuntimeError(QStringLiteral("El control '%1' no existe en la pantalla")
                               .arg(porCampo ? d.objeto + QLatin1Char('.') + d.campo
                                             : GrupoControles::strNombre(d.grupo, d.indice)),
                           340);
    auto* c = qobject_cast<ctlTextBox*>(w);
    switch (a.hacer) {
    case H::Bloquear:
    case H::BloquearAjustar:
    case H::Desbloquear:
        // A box keeps its own lock. Any other widget is only disabled, so BloquearAjustar makes no
        // adjustment here.
        if (c)
            c->Bloquear(a.hacer != H::Desbloquear);
        else
            w->setEnabled(a.hacer == H::Desbloquear);
        return;
    case H::Mostrar:
    case H::Ocultar:
        w->setVisible(a.hacer == H::Mostrar);
        return;
    case H::Habilitar:
    case H::Deshabilitar:
        w->setEnabled(a.hacer == H::Habilitar);
        return;
    case H::Desmarcar:
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            // An option of a group is cleared with the group's exclusivity off.
            const bool exclusiva = r->autoExclusive();
            // Qt refuses to uncheck the checked option of an exclusive group, so exclusivity is
            // lifted for the change and then restored.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(exclusiva);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setChecked(false);
        } else if (auto* cbo = qobject_cast<QComboBox*>(w)) {
            // No entry chosen; a list that has none is not touched (no change is told).
            if (cbo->currentIndex() != -1) cbo->setCurrentIndex(-1);
        }
        return;
    case H::Marcar:
        // On a widget that is not a button, Marcar does nothing.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(true);
        return;
    }
}
