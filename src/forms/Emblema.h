#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's own emblem: a shield with the tax's initials, drawn here
// rather than shipped as a picture. The start-up notice shows it and the
// windows carry it as their icon.
QPixmap pixEmblema(const QSize& tamano);
QIcon iconoPrograma();
