#include "Diseno.h"

#include "components/GrupoControles.h"
#include "core/Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
const char* const kLeft = "twipsLeft";
const char* const kTop = "twipsTop";
const char* const kWidth = "twipsWidth";
const char* const kHeight = "twipsHeight";

void aplicar(QWidget* c) {
    c->setGeometry(twipsToPixels(c->property(kLeft).toInt()), twipsToPixels(c->property(kTop).toInt()),
                   twipsToPixels(c->property(kWidth).toInt()), twipsToPixels(c->property(kHeight).toInt()));
}
} // namespace

namespace Diseno {

void Colocar(QWidget* control, const QString& grupo, int indice, int left, int top, int width, int height) {
    control->setObjectName(GrupoControles::strNombre(grupo, indice));
    control->setProperty(kLeft, left);
    control->setProperty(kTop, top);
    control->setProperty(kWidth, width);
    control->setProperty(kHeight, height);
    aplicar(control);
}

int intTop(const QWidget* control) {
    const QVariant v = control->property(kTop);
    return v.isValid() ? v.toInt() : pixelsToTwips(control->y());
}

void Top(QWidget* control, int top) {
    control->setProperty(kTop, top);
    aplicar(control);
}

void Dimensionar(QWidget* formulario, int width, int height) {
    formulario->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->availableGeometry();
        formulario->move(area.center() - QPoint(formulario->width() / 2, formulario->height() / 2));
    }
}

} // namespace Diseno
