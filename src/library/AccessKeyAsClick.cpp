#include "AccessKeyAsClick.h"

#include "core/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>

namespace {

unsigned long g_diferidos = 0;

// The marks live on the controls themselves, so a control that goes takes its mark with it.
constexpr char kConSalida[] = "orvConSalida";
constexpr char kActuaSiempre[] = "orvActuaSiempre";

class Filtro : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        auto* boton = qobject_cast<QAbstractButton*>(watched);
        // Two controls with one key: Qt moves the focus between them, which is a move of its own.
        if (!boton || static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
        QWidget* foco = QApplication::focusWidget();
        // Only a box with a leave step has anything to run before the button;
        // a click on a button that takes no focus leaves no box either.
        if (!foco || foco == boton || !foco->property(kConSalida).toBool() ||
            foco->window() != boton->window() || !(boton->focusPolicy() & Qt::ClickFocus))
            return false;
        const bool siempre = boton->property(kActuaSiempre).toBool();
        const unsigned long preguntas = promptsAsked();
        const unsigned long diferidos = g_diferidos;
        QPointer<QAbstractButton> b(boton);
        QPointer<QWidget> caja(foco);
        boton->setFocus(Qt::ShortcutFocusReason);
        // A leave step that sends the focus on to another box (the next one of
        // a row) has taken the value, and the button still acts, as a mouse
        // click on it does; one that keeps it or sends it back has refused it.
        const bool pregunto = promptsAsked() != preguntas;
        const bool rechazado =
            !caja || pregunto ||
            (!siempre && (QApplication::focusWidget() == caja || g_diferidos != diferidos));
        if (!b || rechazado) return true;
        // At once, as the key is read: keys typed after it come after the click.
        b->click();
        return true;
    }
};

} // namespace

void AccessKeyAsClick::install() {
    static QPointer<Filtro> filtro;
    if (filtro || !qApp) return;
    filtro = new Filtro(qApp);
    qApp->installEventFilter(filtro);
}

void AccessKeyAsClick::markLeaveStep(QWidget* box) {
    box->setProperty(kConSalida, true);
    install();
}

void AccessKeyAsClick::markActsAlways(QAbstractButton* button) {
    button->setProperty(kActuaSiempre, true);
}

void AccessKeyAsClick::noteDeferredStep() {
    ++g_diferidos;
}
