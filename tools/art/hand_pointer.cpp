// The hand is one outline made of the raised index finger, three folded fingers, the palm and
// the thumb; its edges lie on pixel centres so the one-pixel outline stays crisp at 32 x 32.
#include "hand_pointer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kOutline(0x3a, 0x28, 0x08);
const QColor kLight(0xff, 0xe8, 0x5a);
const QColor kDeep(0xf5, 0xbc, 0x14);

// A finger with a round top: left and right edge, the top of its round end, and how far down
// it reaches.
QPainterPath finger(qreal left, qreal right, qreal top, qreal bottom) {
    const qreal r = (right - left) / 2.0;
    QPainterPath path;
    path.moveTo(left, bottom);
    path.lineTo(left, top + r);
    path.arcTo(QRectF(left, top, 2.0 * r, 2.0 * r), 180.0, -180.0);
    path.lineTo(right, bottom);
    path.closeSubpath();
    return path;
}

QPainterPath hand_outline() {
    QPainterPath palm;
    palm.moveTo(4.5, 16.5);
    palm.lineTo(20.5, 16.5);
    palm.lineTo(20.5, 22.5);
    palm.cubicTo(20.5, 25.5, 18.5, 27.0, 17.5, 27.5);
    palm.lineTo(17.5, 31.5);
    palm.lineTo(8.5, 31.5);
    palm.lineTo(8.5, 28.0);
    palm.cubicTo(6.5, 26.5, 5.0, 25.0, 3.5, 22.5);
    palm.closeSubpath();

    QPainterPath thumb;
    thumb.moveTo(5.5, 16.5);
    thumb.cubicTo(3.5, 14.0, 1.0, 14.0, 0.5, 15.5);
    thumb.cubicTo(0.5, 17.5, 2.5, 21.5, 5.0, 24.5);
    thumb.lineTo(8.5, 24.5);
    thumb.closeSubpath();

    QPainterPath hand = finger(4.5, 8.5, 0.5, 18.0);
    hand = hand.united(finger(8.5, 12.5, 11.5, 18.0));
    hand = hand.united(finger(12.5, 16.5, 12.5, 18.0));
    hand = hand.united(finger(16.5, 20.5, 13.5, 18.0));
    hand = hand.united(palm);
    hand = hand.united(thumb);
    return hand.simplified();
}

}  // namespace

QImage draw_hand_pointer() {
    QImage image(kHandSize, kHandSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(0.0, 0.0, 21.0, 31.0);
    fill.setColorAt(0.0, kLight);
    fill.setColorAt(1.0, kDeep);
    painter.setBrush(fill);
    painter.setPen(QPen(kOutline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(hand_outline());

    // Creases between the fingers, so the folded fingers read as fingers.
    painter.drawLine(QPointF(8.5, 13.5), QPointF(8.5, 18.5));
    painter.drawLine(QPointF(12.5, 14.5), QPointF(12.5, 18.5));
    painter.drawLine(QPointF(16.5, 15.5), QPointF(16.5, 18.5));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
