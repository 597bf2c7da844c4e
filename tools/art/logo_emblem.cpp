// Brush strokes are painted as bundles of bristles along a centre line: each bristle a thin
// line with its own offset, length, opacity and tone, so the stroke has the dry, streaked
// edges of a real brush. The generator's fixed state keeps the texture the same every run.
#include "logo_emblem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "alpha_mask.h"
#include "fixed_random.h"
#include "gaussian_blur.h"

namespace {

constexpr double kPi = std::numbers::pi;
const QPointF kCentre(512.0, 508.0);
const QRectF kSquare(14.0, 10.0, 996.0, 995.0);
constexpr double kSquareRadius = 170.0;

struct Stroke {
    std::function<QPointF(double)> centre_line;  // s in [0, 1]
    double width;                                // widest point, in pixels
    QColor colour;
};

QPointF polar(double radius, double degrees) {
    const double t = degrees * kPi / 180.0;
    return kCentre + QPointF(radius * std::cos(t), -radius * std::sin(t));
}

// A swirl: an arc whose radius changes from r0 to r1 while the angle runs from a0 to a1.
std::function<QPointF(double)> swirl(double r0, double r1, double a0, double a1) {
    return [=](double s) { return polar(r0 + (r1 - r0) * s, a0 + (a1 - a0) * s); };
}

// Width along the stroke: a quick swell at the start and a long taper at the end.
double profile(double s) {
    const double rise = std::min(1.0, s / 0.12);
    const double fall = std::pow(std::max(0.0, 1.0 - s), 0.6);
    return std::sqrt(rise) * fall;
}

QColor shaded(const QColor& colour, double amount) {
    return amount >= 0 ? colour.lighter(100 + static_cast<int>(amount * 100))
                       : colour.darker(100 + static_cast<int>(-amount * 100));
}

// The centre line of a stroke sampled evenly, with unit normals pointing to its left.
struct Track {
    std::vector<QPointF> points;
    std::vector<QPointF> normals;
};

Track track_of(const Stroke& stroke, int steps) {
    Track track;
    for (int i = 0; i <= steps; ++i) {
        track.points.push_back(stroke.centre_line(static_cast<double>(i) / steps));
    }
    for (int i = 0; i <= steps; ++i) {
        const QPointF d = track.points[static_cast<std::size_t>(std::min(i + 1, steps))] -
                          track.points[static_cast<std::size_t>(std::max(i - 1, 0))];
        const double len = std::hypot(d.x(), d.y());
        track.normals.emplace_back(-d.y() / len, d.x() / len);
    }
    return track;
}

// One stroke: a solid body that fades in and out, then bristles over it, each with its own
// place across the stroke, length, tone and opacity, which give the streaks and dry ends.
void paint_stroke(QPainter& painter, const Stroke& stroke, FixedRandom& random) {
    constexpr int kSteps = 320;
    const Track track = track_of(stroke, kSteps);
    // The hand presses harder and softer along the way.
    const double wobble_phase = random.uniform(0.0, 2.0 * kPi);
    const double wobble_rate = random.uniform(1.5, 3.0);
    const auto half_width = [&](double s) {
        return stroke.width * 0.5 * profile(s) *
               (1.0 + 0.10 * std::sin(wobble_phase + 2.0 * kPi * wobble_rate * s));
    };
    const auto at = [&](int i, double offset) {
        const double s = static_cast<double>(i) / kSteps;
        return track.points[static_cast<std::size_t>(i)] +
               track.normals[static_cast<std::size_t>(i)] * (offset * half_width(s));
    };

    QPolygonF body;
    for (int i = 0; i <= kSteps; ++i) {
        body << at(i, 0.82);
    }
    for (int i = kSteps; i >= 0; --i) {
        body << at(i, -0.82);
    }
    QColor body_colour = stroke.colour;
    body_colour.setAlphaF(0.92f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body_colour);
    painter.drawPolygon(body);
    painter.setBrush(Qt::NoBrush);

    const int bristles = std::max(16, static_cast<int>(stroke.width / 2.5));
    const double bristle_width = stroke.width / bristles * 1.5;
    for (int k = 0; k < bristles; ++k) {
        const double offset =
            -1.0 + 2.0 * (k + 0.5) / bristles + random.uniform(-0.5, 0.5) / bristles;
        const double edge = std::abs(offset);
        const int first = static_cast<int>(random.uniform(0.0, 0.03 + 0.06 * edge) * kSteps);
        const int last =
            kSteps - static_cast<int>(random.uniform(0.0, 0.04 + 0.22 * edge) * kSteps);
        QColor colour = shaded(stroke.colour, random.uniform(-0.22, 0.30));
        colour.setAlphaF(static_cast<float>(random.uniform(0.35, 0.95)));
        QPainterPath path;
        path.moveTo(at(first, offset));
        for (int i = first + 1; i <= last; ++i) {
            path.lineTo(at(i, offset));
        }
        painter.setPen(QPen(colour, bristle_width * random.uniform(0.6, 1.3), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }

    // A few drops flicked off the end of the stroke.
    painter.setPen(Qt::NoPen);
    for (int d = 0; d < 4; ++d) {
        const int i = kSteps - static_cast<int>(random.uniform(0.0, 0.12) * kSteps);
        const QPointF drop = at(i, random.uniform(-2.2, 2.2)) +
                             (track.points[static_cast<std::size_t>(kSteps)] -
                              track.points[static_cast<std::size_t>(kSteps - 8)]) *
                                 random.uniform(0.5, 2.0);
        painter.setBrush(shaded(stroke.colour, random.uniform(-0.1, 0.2)));
        const double r = stroke.width * random.uniform(0.03, 0.08);
        painter.drawEllipse(drop, r, r);
    }
}

// A soft dark shadow of everything painted on the layer, offset down and to the right.
QImage shadow_of(const QImage& layer) {
    AlphaMask coverage(layer.width(), layer.height());
    for (int y = 0; y < layer.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            coverage.set(x, y, static_cast<float>(qAlpha(row[x])) / 255.0f);
        }
    }
    const AlphaMask soft = gaussian_blur(coverage, 11.0f);
    QImage shadow(layer.size(), QImage::Format_ARGB32);
    constexpr int kDx = 9;
    constexpr int kDy = 13;
    for (int y = 0; y < layer.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const float a = soft.at(x - kDx, y - kDy) * 0.55f;
            row[x] = qRgba(0x20, 0x00, 0x04, static_cast<int>(std::lround(a * 255.0f)));
        }
    }
    return shadow;
}

}  // namespace

QImage draw_logo_emblem() {
    QPainterPath square;
    square.addRoundedRect(kSquare, kSquareRadius, kSquareRadius);

    QImage layer(kLogoWidth, kLogoHeight, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        FixedRandom random(0x1f2e3d4c5b6a7988ull);
        const std::vector<Stroke> strokes = {
            {swirl(430, 330, 215, -20), 100, QColor(0xf0, 0x3c, 0x34)},
            {swirl(300, 395, 30, -160), 88, QColor(0x2f, 0x7d, 0xe8)},
            {swirl(420, 300, 150, 330), 76, QColor(0xff, 0x72, 0xb8)},
            {swirl(250, 320, 95, -60), 58, QColor(0xff, 0x55, 0x4a)},
            {swirl(230, 265, 250, 400), 50, QColor(0x5a, 0xa0, 0xff)},
            {swirl(360, 430, 280, 360), 48, QColor(0xff, 0x9a, 0xcc)},
        };
        for (const Stroke& s : strokes) {
            paint_stroke(painter, s, random);
        }
        // The green spiral winds outwards from the centre over two and a quarter turns.
        const Stroke spiral{[](double s) {
                                const double turns = 2.25;
                                const double angle = 90.0 + 360.0 * turns * s;
                                return polar(14.0 + 180.0 * s, angle);
                            },
                            62, QColor(0x3c, 0xc0, 0x4a)};
        paint_stroke(painter, spiral, random);
    }

    QImage image(kLogoWidth, kLogoHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(kCentre, 700.0);
    ground.setColorAt(0.0, QColor(0x96, 0x1c, 0x2a));
    ground.setColorAt(1.0, QColor(0x52, 0x08, 0x12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawPath(square);
    // The paint stays on the square; the clip is anti-aliased by masking with the square.
    QImage paint(kLogoWidth, kLogoHeight, QImage::Format_ARGB32_Premultiplied);
    paint.fill(Qt::transparent);
    {
        QPainter layers(&paint);
        layers.drawImage(0, 0, shadow_of(layer));
        layers.drawImage(0, 0, layer);
        layers.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layers.setRenderHint(QPainter::Antialiasing);
        layers.setPen(Qt::NoPen);
        layers.setBrush(Qt::black);
        layers.drawPath(square);
    }
    painter.drawImage(0, 0, paint);
    painter.end();

    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(row[x]) == 0) {
                row[x] = 0;  // one value for the surround keeps the file small
            }
        }
    }
    return result;
}
