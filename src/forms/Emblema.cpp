/*
 * Draws the program's emblem into a transparent pixmap of any size: a shield outline centred in
 * it, filled, crossed by a band clipped to the outline, with two lines of initials only when the
 * shield is wide enough. iconoPrograma builds one icon from five square renderings.
 */
#include "Emblema.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

QPixmap pixEmblema(const QSize& tamano) {
    QPixmap pix(tamano);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // A shield kept to the pixmap's proportions: the height is 1.2 times the width.
    const qreal alto = qMin<qreal>(tamano.height(), tamano.width() * 1.2);
    const qreal ancho = alto / 1.2;
    // Example for 32x32: alto = min(32, 38.4) = 32 and ancho ≈ 26.7, so the shield sits about 2.7
    // pixels in from each side.
    const QRectF r((tamano.width() - ancho) / 2, (tamano.height() - alto) / 2, ancho, alto);
    QPainterPath escudo;
    escudo.moveTo(r.left(), r.top());
    escudo.lineTo(r.right(), r.top());
    escudo.lineTo(r.right(), r.top() + r.height() * 0.55);
    escudo.quadTo(r.right(), r.bottom() - r.height() * 0.1, r.center().x(), r.bottom());
    escudo.quadTo(r.left(), r.bottom() - r.height() * 0.1, r.left(), r.top() + r.height() * 0.55);
    escudo.closeSubpath();
    // The border grows with the width but never drops below one pixel: 16x16 gives max(1, 0.56) =
    // 1.
    const qreal borde = qMax<qreal>(1.0, ancho / 24);
    p.setPen(QPen(QColor(200, 160, 40), borde));
    p.setBrush(QColor(0, 48, 120));
    p.drawPath(escudo);
    // A band across the upper third.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 45));
    p.setClipPath(escudo);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.28, r.width(), r.height() * 0.14));
    p.setClipping(false);
    // Of the icon sizes only 48 (ancho exactly 40) and 64 get text; at 48 the font is round(40/7)
    // = 6 pixels.
    if (ancho >= 40) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(qRound(ancho / 7));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.2),
                   Qt::AlignCenter, QStringLiteral("I.V.A."));
        p.drawText(QRectF(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.2),
                   Qt::AlignCenter, QStringLiteral("B.E.Z."));
    }
    return pix;
}

QIcon iconoPrograma() {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64})
        icono.addPixmap(pixEmblema(QSize(lado, lado)));
    return icono;
}
