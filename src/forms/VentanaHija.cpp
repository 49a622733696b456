/*
 * Child windows open inside one MDI area set by the main window; the QPointer becomes null when
 * that area is destroyed, and the window then opens on its own. Form_Load runs only on the first
 * show, and Cerrada is emitted exactly once, on an accepted close or on destruction, whichever
 * comes first.
 */
#include "VentanaHija.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {
QPointer<QMdiArea> g_area;
}

VentanaHija::VentanaHija(const QString& nombreMenu, QWidget* parent) : QWidget(parent) {
    // Closing deletes the window, so a close that skipped closeEvent still emits Cerrada from the
    // destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    AgregarMenu(nombreMenu, true);
}

VentanaHija::~VentanaHija() {
    if (!m_avisada) {
        m_avisada = true;
        emit Cerrada();
    }
}

QMenu* VentanaHija::AgregarMenu(const QString& nombre, bool visible) {
    auto* menu = new QMenu(this);
    menu->setObjectName(nombre);
    menu->menuAction()->setObjectName(nombre);
    menu->menuAction()->setVisible(visible);
    m_menus.append(menu);
    return menu;
}

void VentanaHija::EstablecerArea(QMdiArea* area) {
    g_area = area;
}
QMdiArea* VentanaHija::Area() {
    return g_area;
}

void VentanaHija::Mostrar() {
    if (QMdiArea* area = g_area) {
        auto* marco = area->addSubWindow(this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->setWindowIcon(area->window()->windowIcon());
        marco->showMaximized();
        area->setActiveSubWindow(marco);
        return;
    }
    show();
}

void VentanaHija::Descargar() {
    close();
}

void VentanaHija::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows, such as after a restore, do not load again.
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
}

void VentanaHija::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted()) return;
    // The child frame goes with the window, once this close has run its course.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QMetaObject::invokeMethod(
            marco, [marco] { marco->close(); }, Qt::QueuedConnection);
    if (!m_avisada) {
        m_avisada = true;
        emit Cerrada();
    }
}
