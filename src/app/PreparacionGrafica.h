#pragma once

// What the first windows of the program need of the window system's text
// and image services, set up ahead of them.

#include <QIcon>
#include <QImage>
#include <QList>
#include <future>
#include <thread>

// A thread that, while the main thread goes on with the start, draws the
// program's icon into images, which sets up the font system (its
// configuration and the program's font), and sets up the image readers;
// every thread shares both once they are set up. Drawing into an image and
// reading images are allowed outside the main thread. The destructor waits
// for the thread.
class PreparacionGrafica {
public:
    PreparacionGrafica();
    ~PreparacionGrafica();
    PreparacionGrafica(const PreparacionGrafica&) = delete;
    PreparacionGrafica& operator=(const PreparacionGrafica&) = delete;

    // The program's icon, made from the thread's images when a window
    // first shows it rather than now.
    QIcon icono() const;

private:
    std::promise<QList<QImage>> m_promesa;
    std::shared_future<QList<QImage>> m_imagenes;
    std::thread m_hilo;
};
