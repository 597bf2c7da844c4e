// The letter sticker: near-white field, white sticker inside a dashed cut line, and the letter
// drawn as a thick black outline with the colour filled over its inner half.
#include "letter_picture.h"

#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSize = 300;
const QRgb kFieldColour = qRgb(252, 254, 252);
const QRgb kStickerColour = qRgb(255, 255, 255);
const QRgb kCutLineColour = qRgb(0x9c, 0x9c, 0x9c);
const QRgb kOutlineColour = qRgb(0x16, 0x16, 0x16);
const QRectF kCutLine(14.5, 14.5, 271.0, 271.0);
constexpr qreal kCutLineRadius = 40.0;
constexpr qreal kCutLineWidth = 3.0;
constexpr qreal kDashLength = 11.0;  // pixels of line in each dash period
constexpr qreal kDashPeriod = 19.0;  // roughly; fitted so the dashes close up evenly

constexpr qreal kOutlineWidth = 9.0;  // outline outside the letter's own edge, in pixels
constexpr qreal kXHeight = 150.0;     // common x-height of the letters, in pixels
constexpr qreal kMaxInk = 222.0;      // the ink of any letter stays within this square

QPainterPath placed_letter(const QPainterPath& glyph, const LetterScale& measure) {
    const QRectF ink = glyph.boundingRect();
    const qreal scale = std::min({kXHeight / measure.x_height, kMaxInk / ink.height(),
                                  kMaxInk / ink.width()});
    QTransform t;
    t.translate(kSize / 2.0, kSize / 2.0);
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(glyph);
}

qreal rounded_rect_perimeter(const QRectF& r, qreal radius) {
    return 2.0 * (r.width() + r.height() - 4.0 * radius) + 2.0 * std::numbers::pi * radius;
}

}  // namespace

QImage draw_letter_picture(const QPainterPath& glyph, const LetterScale& scale, QRgb colour) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kFieldColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath sticker;
    sticker.addRoundedRect(kCutLine, kCutLineRadius, kCutLineRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kStickerColour));
    painter.drawPath(sticker);

    // Whole dash periods around the sticker, so no short dash marks the seam.
    const qreal perimeter = rounded_rect_perimeter(kCutLine, kCutLineRadius);
    const qreal period = perimeter / std::round(perimeter / kDashPeriod);
    const qreal dash = kDashLength * period / kDashPeriod;
    QPen cut(QColor(kCutLineColour), kCutLineWidth, Qt::CustomDashLine, Qt::FlatCap,
             Qt::RoundJoin);
    cut.setDashPattern({dash / kCutLineWidth, (period - dash) / kCutLineWidth});
    painter.setPen(cut);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sticker);

    const QPainterPath letter = placed_letter(glyph, scale);
    painter.setPen(QPen(QColor(kOutlineColour), 2.0 * kOutlineWidth, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPath(letter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    painter.drawPath(letter);
    painter.end();

    return image.convertToFormat(QImage::Format_ARGB32);
}
