#include "CursorEspera.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

CursorEspera::CursorEspera() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_puesto = true;
}

CursorEspera::~CursorEspera() {
    if (m_puesto) QGuiApplication::restoreOverrideCursor();
}
