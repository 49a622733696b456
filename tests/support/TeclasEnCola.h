#pragma once

// Keys a fast typist sent while the program was busy: queued in one batch
// before the program reads any of them, so that whatever the program posts
// while handling one key comes after the rest of the batch. Each key goes to
// the window and from there to whatever has the focus when its turn comes,
// as the keys the window system holds for a busy program do.
//
//   TeclasEnCola(ventana).tecla(Qt::Key_Return).texto("GARCIA").entregar();
//   TeclasEnCola(ventana).texto("99999").teclaDeAcceso(siguiente).entregar();

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <Qt>

class TeclasEnCola {
public:
    explicit TeclasEnCola(QWidget* ventana);
    // A key pressed and released.
    TeclasEnCola& tecla(Qt::Key k);
    // Each character as its key.
    TeclasEnCola& texto(const QString& t);
    // The button's access key (Alt and the letter its caption underlines),
    // pressed on the focus of the moment its turn comes.
    TeclasEnCola& teclaDeAcceso(QAbstractButton* boton);
    // Lets the program read the batch and run what it posted while reading
    // it (a leave step's later steps among them); false when the batch was
    // not read, the window gone or hidden.
    bool entregar();

private:
    void encolar(int tecla, const QString& texto);
    QWidget* m_ventana;
};
