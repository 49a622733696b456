#include "AnchoTexto.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>

namespace AnchoTexto {

int intCaja(const QLineEdit* caja, const QString& texto) {
    // The share of the frame and the contents' margins, whatever the box's width.
    constexpr int kMuestra = 1000;
    QStyleOptionFrame opt;
    opt.initFrom(caja);
    opt.rect = QRect(0, 0, kMuestra, caja->height());
    opt.lineWidth =
        caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, caja) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (caja->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    const int contenido = caja->style()->subElementRect(QStyle::SE_LineEditContents, &opt, caja).width();
    // The box leaves 2 pixels beside its text on either side, and the cursor takes one.
    const int margenes =
        kMuestra - contenido + caja->textMargins().left() + caja->textMargins().right() + 2 * 2 + 1;
    return caja->fontMetrics().horizontalAdvance(texto) + margenes;
}

} // namespace AnchoTexto
