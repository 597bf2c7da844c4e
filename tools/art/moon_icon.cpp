// The moon emblem: a disc split down the middle, each half with its own palette; craters are
// laid over the whole disc and take the colours of the half they fall in.
#include "moon_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

namespace {

const QPointF kCentre(64.0, 70.0);
constexpr qreal kRadius = 61.0;

struct Crater {
    QPointF centre;  // relative to the disc centre, in units of its radius
    qreal radius;    // in units of the disc radius
};

constexpr std::array<Crater, 7> kCraters = {{
    {{-0.48, -0.38}, 0.20},
    {{-0.20, 0.40}, 0.15},
    {{-0.62, 0.22}, 0.10},
    {{0.40, -0.45}, 0.17},
    {{0.52, 0.18}, 0.22},
    {{0.14, 0.66}, 0.11},
    {{0.00, -0.05}, 0.13},  // straddles the line between the halves
}};

struct HalfPalette {
    QColor light;
    QColor dark;
    QColor crater_floor;
    QColor crater_rim;
};

void draw_half(QPainter& painter, const QRectF& half, const HalfPalette& colours) {
    painter.save();
    painter.setClipRect(half);
    QRadialGradient face(kCentre + QPointF(-kRadius * 0.35, -kRadius * 0.4), kRadius * 1.5);
    face.setColorAt(0.0, colours.light);
    face.setColorAt(1.0, colours.dark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawEllipse(kCentre, kRadius, kRadius);

    for (const Crater& c : kCraters) {
        const QPointF centre = kCentre + c.centre * kRadius;
        const qreal r = c.radius * kRadius;
        // A lit rim on the lower right and a shaded floor offset towards the upper left.
        painter.setBrush(colours.crater_rim);
        painter.drawEllipse(centre + QPointF(r * 0.12, r * 0.12), r, r);
        painter.setBrush(colours.crater_floor);
        painter.drawEllipse(centre, r * 0.9, r * 0.9);
    }
    painter.restore();
}

}  // namespace

QImage draw_moon_icon() {
    QImage image(kIconWidth, kIconHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath disc;
    disc.addEllipse(kCentre, kRadius, kRadius);
    painter.setClipPath(disc);
    draw_half(painter, QRectF(0, 0, kCentre.x(), kIconHeight),
              {QColor(0xff, 0xe6, 0x6e), QColor(0xf2, 0xb4, 0x1c), QColor(0xe0, 0x9e, 0x18),
               QColor(0xff, 0xf0, 0xa8)});
    draw_half(painter, QRectF(kCentre.x(), 0, kIconWidth - kCentre.x(), kIconHeight),
              {QColor(0x6a, 0x6e, 0x78), QColor(0x3a, 0x3d, 0x45), QColor(0x33, 0x35, 0x3c),
               QColor(0x80, 0x84, 0x8e)});
    painter.setClipping(false);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x2a, 0x2a, 0x30), 3.0));
    painter.drawEllipse(kCentre, kRadius - 0.5, kRadius - 0.5);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
