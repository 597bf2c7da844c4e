// The numeral picture in layers: shadow of the plate, the plate with its bevel and the
// numeral's own soft shadow on it, then the embossed numeral. Every soft edge comes from a
// blurred coverage mask.
#include "numeral_picture.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>

#include "alpha_mask.h"
#include "gaussian_blur.h"
#include "relief_shading.h"
#include "rgba_canvas.h"

namespace {

constexpr int kSize = 300;
const QRectF kPlate(20.0, 18.0, 248.0, 248.0);
constexpr qreal kPlateRadius = 46.0;
constexpr qreal kNumeralHeight = 178.0;  // ink height of the numeral in pixels
constexpr qreal kWeightGain = 4.0;       // pixels added on every side of the strokes

// Scales the glyph to the numeral height, thickens its strokes so they stay strong at the
// smallest tile size, and centres its ink on the plate.
QPainterPath placed_numeral(const QPainterPath& glyph) {
    const QRectF ink = glyph.boundingRect();
    const qreal scale = (kNumeralHeight - 2.0 * kWeightGain) / ink.height();
    QTransform t;
    t.translate(kPlate.center().x(), kPlate.center().y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    const QPainterPath scaled = t.map(glyph);
    QPainterPathStroker stroker;
    stroker.setWidth(2.0 * kWeightGain);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath heavier = scaled.united(stroker.createStroke(scaled));
    heavier.setFillRule(Qt::WindingFill);
    return heavier.simplified();
}

QPainterPath plate_path(QPointF offset) {
    QPainterPath path;
    path.addRoundedRect(kPlate.translated(offset), kPlateRadius, kPlateRadius);
    return path;
}

}  // namespace

QImage draw_numeral_picture(const QPainterPath& glyph, QRgb plate_colour) {
    const Colour base = Colour::from_rgb(plate_colour);
    const Colour white{1.0f, 1.0f, 1.0f};
    const Colour black{0.0f, 0.0f, 0.0f};

    const QPainterPath numeral = placed_numeral(glyph);
    const AlphaMask plate = AlphaMask::from_path(plate_path({0, 0}), kSize, kSize);
    const AlphaMask plate_shadow =
        gaussian_blur(AlphaMask::from_path(plate_path({7, 9}), kSize, kSize), 6.5f);
    const AlphaMask plate_shade = relief_shading(gaussian_blur(plate, 5.0f), 14.0f);
    const AlphaMask numeral_mask = AlphaMask::from_path(numeral, kSize, kSize);
    const AlphaMask numeral_shadow =
        gaussian_blur(AlphaMask::from_path(numeral.translated(4.0, 5.0), kSize, kSize), 4.0f);
    const AlphaMask numeral_shade = relief_shading(gaussian_blur(numeral_mask, 3.2f), 16.0f);

    const Colour shadow_grey = Colour::from_rgb(qRgb(0x3c, 0x3c, 0x40));
    const Colour top = base.mixed(white, 0.16f);
    const Colour bottom = base.mixed(black, 0.10f);
    const Colour numeral_shadow_colour = base.mixed(black, 0.45f);
    const Colour numeral_face = Colour::from_rgb(qRgb(0xf6, 0xf6, 0xf6));
    const Colour numeral_dark = base.mixed(black, 0.2f).mixed(white, 0.5f);

    RgbaCanvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        const float t =
            std::clamp(static_cast<float>((y - kPlate.top()) / kPlate.height()), 0.0f, 1.0f);
        const Colour plate_at_row = top.mixed(bottom, t);
        for (int x = 0; x < kSize; ++x) {
            canvas.lay(x, y, shadow_grey, plate_shadow.at(x, y) * 0.45f);

            Colour p = plate_at_row;
            const float s = plate_shade.at(x, y);
            p = s > 0 ? p.mixed(white, s * 1.6f) : p.mixed(black, -s * 0.55f);
            p = p.mixed(numeral_shadow_colour, numeral_shadow.at(x, y) * 0.55f);
            canvas.lay(x, y, p, plate.at(x, y));

            const float n = numeral_shade.at(x, y);
            const Colour face = n > 0 ? numeral_face.mixed(white, n * 4.0f)
                                      : numeral_face.mixed(numeral_dark, -n * 1.3f);
            canvas.lay(x, y, face, numeral_mask.at(x, y));
        }
    }
    return canvas.to_straight_image();
}
