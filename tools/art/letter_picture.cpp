// The letter sticker: near-white field, white sticker inside a dashed cut line, and the letter
// drawn as a thick black outline with the colour filled over its inner half.
#include "letter_picture.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "alpha_mask.h"
#include "gaussian_blur.h"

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
constexpr qreal kXHeight = 160.0;     // common x-height of the letters, in pixels
constexpr qreal kShadowOffset = 5.0;
constexpr float kShadowStrength = 0.20f;
constexpr float kShadowGrey = 60.0f;
constexpr qreal kMaxInk = 224.0;  // the ink of any letter stays within this square

QPainterPath placed_letter(const QPainterPath& glyph, const LetterScale& measure) {
    const QRectF ink = glyph.boundingRect();
    const qreal scale =
        std::min({kXHeight / measure.x_height, kMaxInk / ink.height(), kMaxInk / ink.width()});
    QTransform t;
    t.translate(kSize / 2.0, kSize / 2.0);
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(glyph);
}

// A soft shadow of the outlined letter towards the lower right, so it sits on the sticker.
void lay_soft_shadow(QImage& image, const QPainterPath& letter) {
    QPainterPathStroker stroker;
    stroker.setWidth(2.0 * kOutlineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath shape = letter.united(stroker.createStroke(letter));
    const AlphaMask shadow = gaussian_blur(
        AlphaMask::from_path(shape.translated(kShadowOffset, kShadowOffset), kSize, kSize), 5.0f);
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSize; ++x) {
            const float k = shadow.at(x, y) * kShadowStrength;
            const auto darken = [k](int channel) {
                return static_cast<int>(
                    std::lround(static_cast<float>(channel) * (1.0f - k) + kShadowGrey * k));
            };
            row[x] = qRgb(darken(qRed(row[x])), darken(qGreen(row[x])), darken(qBlue(row[x])));
        }
    }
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
    QPen cut(QColor(kCutLineColour), kCutLineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    cut.setDashPattern({dash / kCutLineWidth, (period - dash) / kCutLineWidth});
    painter.setPen(cut);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sticker);

    const QPainterPath letter = placed_letter(glyph, scale);
    lay_soft_shadow(image, letter);
    painter.setPen(QPen(QColor(kOutlineColour), 2.0 * kOutlineWidth, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPath(letter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    painter.drawPath(letter);
    painter.end();

    return image.convertToFormat(QImage::Format_ARGB32);
}
