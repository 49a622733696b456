/*
 * Builds and drives the start-up splash: a frameless, always-on-top window with three centred,
 * word-wrapped labels for the application lines, the year range and the current step. Each setter
 * writes its label and paints at once, because start-up runs before the event loop. The window is
 * held in a QPointer, so every method first checks it and does nothing once Descargar has deleted
 * it; the getters then return empty text.
 */
#include "PantallaInicioVentana.h"

#include "core/Geometry.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

PantallaInicioVentana::PantallaInicioVentana() {
    m_ventana = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_ventana->setObjectName(QStringLiteral("PantallaInicio"));
    m_ventana->setFixedSize(twipsToPixels(6000), twipsToPixels(3000));
    // Centred on the screen, like the notice and the dialogs.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        m_ventana->move(pantalla->availableGeometry().center() - m_ventana->rect().center());
    auto* layout = new QVBoxLayout(m_ventana);
    m_aplicacion = new QLabel(m_ventana);
    m_ejercicio = new QLabel(m_ventana);
    m_mensaje = new QLabel(m_ventana);
    QFont grande = m_aplicacion->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    m_aplicacion->setFont(grande);
    m_ejercicio->setFont(grande);
    for (QLabel* l : {m_aplicacion, m_ejercicio, m_mensaje}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
}

PantallaInicioVentana::~PantallaInicioVentana() {
    Descargar();
}

void PantallaInicioVentana::Pintar() {
    if (m_ventana && m_ventana->isVisible()) {
        m_ventana->repaint();
        // Handles pending paint events while leaving keys and clicks queued, so nothing the user
        // does acts during start-up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void PantallaInicioVentana::strAplicacion(const QString& texto) {
    if (m_ventana)
        m_aplicacion->setText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Pintar();
}

void PantallaInicioVentana::strEjercicio(const QString& texto) {
    if (m_ventana) m_ejercicio->setText(texto);
    Pintar();
}

void PantallaInicioVentana::strMensaje(const QString& texto) {
    if (!m_ventana) return;
    m_mensaje->setText(texto);
    // Only the message changes: its label alone is laid out and painted at
    // once, while its step runs, without waiting for anything else.
    if (m_ventana->isVisible()) {
        // Lays the window out now, so the label has its new size before it repaints.
        m_ventana->layout()->activate();
        m_mensaje->repaint();
    }
}

void PantallaInicioVentana::Show() {
    if (!m_ventana) return;
    m_ventana->show();
    m_ventana->raise();
    Pintar();
}

void PantallaInicioVentana::Descargar() {
    if (!m_ventana) return;
    m_ventana->close();
    // The labels are the window's children and go with it; the QPointer turns null, so a later
    // call, such as the destructor's, returns at once.
    delete m_ventana.data();
}

QString PantallaInicioVentana::textoAplicacion() const {
    return m_ventana ? m_aplicacion->text() : QString();
}
QString PantallaInicioVentana::textoEjercicio() const {
    return m_ventana ? m_ejercicio->text() : QString();
}
QString PantallaInicioVentana::textoMensaje() const {
    return m_ventana ? m_mensaje->text() : QString();
}
