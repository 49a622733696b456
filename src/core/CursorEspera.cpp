/*
 * Each guard pushes an override cursor only on the GUI thread of a QGuiApplication and records it
 * in m_puesto, so its destructor pops only what its constructor pushed.
 */
#include "CursorEspera.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace {
// Where the user interface runs: a program with windows, its own thread.
bool enLaInterfaz() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}
} // namespace

CursorEspera::CursorEspera() {
    if (!enLaInterfaz()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_puesto = true;
}

CursorEspera::~CursorEspera() {
    if (m_puesto) QGuiApplication::restoreOverrideCursor();
}

CursorNormal::CursorNormal() {
    if (!enLaInterfaz()) return;
    const QCursor* actual = QGuiApplication::overrideCursor();
    // With no override up, or one already showing the arrow, nothing is pushed.
    if (!actual || actual->shape() == Qt::ArrowCursor) return;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    m_puesto = true;
}

CursorNormal::~CursorNormal() {
    if (m_puesto) QGuiApplication::restoreOverrideCursor();
}
