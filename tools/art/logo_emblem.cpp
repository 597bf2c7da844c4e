// Brush strokes are painted as bundles of bristles along a centre line: each bristle a thin
// line with its own offset, length, opacity and tone, so the stroke has the dry, streaked
// edges of a real brush. The generator's fixed state keeps the texture the same every run.
#include "logo_emblem.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>

#include "fixed_random.h"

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

void paint_stroke(QPainter& painter, const Stroke& stroke, FixedRandom& random) {
    constexpr int kSteps = 260;
    std::vector<QPointF> line;
    std::vector<QPointF> normals;
    for (int i = 0; i <= kSteps; ++i) {
        const double s = static_cast<double>(i) / kSteps;
        line.push_back(stroke.centre_line(s));
    }
    for (int i = 0; i <= kSteps; ++i) {
        const QPointF d = line[static_cast<std::size_t>(std::min(i + 1, kSteps))] -
                          line[static_cast<std::size_t>(std::max(i - 1, 0))];
        const double len = std::hypot(d.x(), d.y());
        normals.emplace_back(-d.y() / len, d.x() / len);
    }

    const int bristles = std::max(14, static_cast<int>(stroke.width / 3.0));
    const double bristle_width = stroke.width / bristles * 1.9;
    for (int k = 0; k < bristles; ++k) {
        const double offset =
            -1.0 + 2.0 * (k + 0.5) / bristles + random.uniform(-0.4, 0.4) / bristles;
        const int first = static_cast<int>(random.uniform(0.0, 0.07) * kSteps);
        const int last = kSteps - static_cast<int>(random.uniform(0.0, 0.16 * std::abs(offset) +
                                                                       0.04) * kSteps);
        QColor colour = shaded(stroke.colour, random.uniform(-0.12, 0.18));
        colour.setAlphaF(static_cast<float>(random.uniform(0.6, 1.0)));
        QPainterPath path;
        for (int i = first; i <= last; ++i) {
            const double s = static_cast<double>(i) / kSteps;
            const QPointF p = line[static_cast<std::size_t>(i)] +
                              normals[static_cast<std::size_t>(i)] *
                                  (offset * stroke.width * 0.5 * profile(s));
            if (i == first) {
                path.moveTo(p);
            } else {
                path.lineTo(p);
            }
        }
        painter.setPen(QPen(colour, bristle_width * (0.7 + 0.6 * (1.0 - std::abs(offset))),
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
}

}  // namespace

QImage draw_logo_emblem() {
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath square;
    square.addRoundedRect(kSquare, kSquareRadius, kSquareRadius);
    QRadialGradient ground(kCentre, 700.0);
    ground.setColorAt(0.0, QColor(0x96, 0x1c, 0x2a));
    ground.setColorAt(1.0, QColor(0x52, 0x08, 0x12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawPath(square);
    painter.setClipPath(square);

    FixedRandom random(0x1f2e3d4c5b6a7988ull);
    const std::vector<Stroke> strokes = {
        {swirl(430, 330, 215, -20), 96, QColor(0xf0, 0x3c, 0x34)},
        {swirl(300, 395, 30, -160), 84, QColor(0x2f, 0x7d, 0xe8)},
        {swirl(420, 300, 150, 330), 72, QColor(0xff, 0x72, 0xb8)},
        {swirl(250, 320, 95, -60), 54, QColor(0xff, 0x55, 0x4a)},
        {swirl(230, 265, 250, 400), 46, QColor(0x5a, 0xa0, 0xff)},
        {swirl(360, 430, 280, 360), 44, QColor(0xff, 0x9a, 0xcc)},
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
                        58, QColor(0x3c, 0xc0, 0x4a)};
    paint_stroke(painter, spiral, random);
    painter.end();

    return image.convertToFormat(QImage::Format_ARGB32);
}
