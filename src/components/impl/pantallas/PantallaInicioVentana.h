#pragma once

#include "components/GestorPantallas.h"

#include <QPointer>

class QLabel;
class QWidget;

// The start-up splash: the application lines, the year range and the step
// under way. Start-up runs before the event loop, so every change is
// painted at once: the whole window when it shows, the message alone when
// only the message changes.
class PantallaInicioVentana : public PantallaInicio {
public:
    PantallaInicioVentana();
    ~PantallaInicioVentana() override;

    void strAplicacion(const QString& texto) override;
    void strEjercicio(const QString& texto) override;
    void strMensaje(const QString& texto) override;
    void Show() override;
    void Descargar() override;

    QWidget* ventana() const { return m_ventana; }
    QString textoAplicacion() const;
    QString textoEjercicio() const;
    QString textoMensaje() const;

private:
    void Pintar();

    QPointer<QWidget> m_ventana;
    QLabel* m_aplicacion = nullptr;
    QLabel* m_ejercicio = nullptr;
    QLabel* m_mensaje = nullptr;
};
