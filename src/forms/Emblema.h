#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

// The program's own emblem: a shield with the tax's initials, drawn here
// rather than shipped as a picture. The start-up notice shows it and the
// windows carry it as their icon.
QPixmap pixEmblema(const QSize& tamano);
QIcon iconoPrograma();
// The same drawn into an image, which a thread other than the main one may
// do; and the icon's images in all its sizes, from which the icon is made.
QImage imagenEmblema(const QSize& tamano);
QList<QImage> imagenesIcono();
QIcon iconoPrograma(const QList<QImage>& imagenes);
