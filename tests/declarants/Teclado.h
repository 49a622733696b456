#pragma once

// The user's hands on a screen: typing into an entry box, Tab, clicks.

#include "library/ctlTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace Teclado {

// Moves into the box and replaces its text by typing.
inline void escribir(ctlTextBox* c, const QString& texto) {
    c->Enfocar();
    c->txt()->selectAll();
    QTest::keyClick(c->txt(), Qt::Key_Delete);
    QTest::keyClicks(c->txt(), texto);
}

inline void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(20);
}

inline void rellenar(ctlTextBox* c, const QString& texto) {
    escribir(c, texto);
    tab();
}

inline void clic(QAbstractButton* b) {
    // On its indicator: an option's label may be shorter than the option.
    const QPoint punto = qobject_cast<QRadioButton*>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, punto);
    QTest::qWait(20);
}

} // namespace Teclado

// While it lives, a modal window that opens is a failure: it is closed at once.
class SinVentanasModales : public QObject {
public:
    SinVentanasModales() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
                d->done(QDialog::Rejected);
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};
