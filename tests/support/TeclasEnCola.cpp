#include "TeclasEnCola.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Marks the end of what was posted before it: when it arrives, all that went before has been delivered.
class Marca : public QObject {
public:
    static constexpr QEvent::Type kTipo = QEvent::User;
    bool llegada = false;
    bool event(QEvent* e) override {
        if (e->type() != kTipo) return QObject::event(e);
        llegada = true;
        return true;
    }
};

// Posts a mark and runs the loop until it has arrived; bounded so that a stuck program fails, never hangs.
bool hastaLaMarca() {
    Marca marca;
    QCoreApplication::postEvent(&marca, new QEvent(Marca::kTipo));
    QElapsedTimer reloj;
    reloj.start();
    while (!marca.llegada && reloj.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return marca.llegada;
}

// An access key is read through Qt's shortcuts, which only a key of the
// window system reaches: its turn in the batch presses it, as the window
// system would, on whatever has the focus then.
class TeclaDeAcceso : public QObject {
public:
    static constexpr QEvent::Type kTipo = QEvent::Type(QEvent::User + 1);
    explicit TeclaDeAcceso(QKeyCombination tecla) : m_tecla(tecla) {}
    bool event(QEvent* e) override {
        if (e->type() != kTipo) return QObject::event(e);
        if (QWidget* foco = QApplication::focusWidget())
            QTest::keyClick(foco, m_tecla.key(), m_tecla.keyboardModifiers());
        deleteLater();
        return true;
    }

private:
    QKeyCombination m_tecla;
};

} // namespace

TeclasEnCola& TeclasEnCola::teclaDeAcceso(QAbstractButton* boton) {
    const QKeySequence tecla = QKeySequence::mnemonic(boton->text());
    if (tecla.isEmpty()) {
        ADD_FAILURE() << "no access key in " << boton->text().toStdString();
        return *this;
    }
    QCoreApplication::postEvent(new TeclaDeAcceso(tecla[0]), new QEvent(TeclaDeAcceso::kTipo));
    return *this;
}

TeclasEnCola::TeclasEnCola(QWidget* ventana) : m_ventana(ventana->window()) {}

void TeclasEnCola::encolar(int tecla, const QString& texto) {
    // To the window: it hands each key to the focus of the moment it is read.
    QWindow* w = m_ventana->windowHandle();
    if (!w) return;
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier, texto));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier, texto));
}

TeclasEnCola& TeclasEnCola::tecla(Qt::Key k) {
    QString t;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) t = QStringLiteral("\r");
    if (k == Qt::Key_Tab) t = QStringLiteral("\t");
    encolar(k, t);
    return *this;
}

TeclasEnCola& TeclasEnCola::texto(const QString& t) {
    // A printable key's code is its capital's character code.
    for (QChar c : t)
        encolar(c.toUpper().unicode(), QString(c));
    return *this;
}

bool TeclasEnCola::entregar() {
    const QPointer<QWidget> ventana = m_ventana;
    if (!ventana || !ventana->windowHandle() || !ventana->isVisible()) return false;
    // The batch itself, then twice what its keys posted (a step left for
    // after the leave step may post one more).
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        if (!hastaLaMarca()) return false;
    return true;
}
