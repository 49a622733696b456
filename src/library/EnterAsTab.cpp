#include "EnterAsTab.h"

#include "B_Utilidades_Comun.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

EnterAsTab::EnterAsTab(QWidget* form) : QObject(form), m_form(form) {
    // Key presses go to the focused control, not to the form: watch them all
    // and act on those whose control belongs to this form.
    QCoreApplication::instance()->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_form || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Only the form's own controls: another window or a popup keeps its Enter.
    if (widget != m_form && !m_form->isAncestorOf(widget)) return false;
    std::int16_t keyAscii = 13;
    B_Utilidades_Comun::EnviarTecla_Tab(keyAscii);
    return true;
}
