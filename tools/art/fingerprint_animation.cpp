// Ridges of a whorl: nested ovals broken by a few gaps and open at the bottom on the outside,
// as a fingertip's print looks. Each frame draws the grey dashes, then the filled ridges below
// the rising sweep line.
#include "fingerprint_animation.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <vector>

#include "palette_quantiser.h"

namespace {

constexpr double kCentreX = 200.0;
constexpr double kCentreY = 198.0;
constexpr int kRidgeCount = 8;
constexpr double kInnerRadius = 17.0;
constexpr double kRidgeSpacing = 21.5;
constexpr double kDashedWidth = 10.0;
constexpr double kFilledWidth = 12.0;

const QRgb kPaper = qRgb(255, 255, 255);
const QRgb kDashGrey = qRgb(0xbe, 0xbe, 0xbe);
const QRgb kOrange = qRgb(0xff, 0xa0, 0x1a);
const QRgb kRed = qRgb(0xe2, 0x14, 0x2a);

constexpr double kPi = std::numbers::pi;

double radians(double degrees) { return degrees * kPi / 180.0; }

// A gap in a ridge, in degrees counted anticlockwise from the right, 90 at the top.
struct Gap {
    double centre;
    double half_width;
};

std::vector<Gap> gaps_of(int ridge) {
    std::vector<Gap> gaps;
    if (ridge >= 2) {
        // Outer ridges open towards the lower left, where the print leaves the fingertip.
        gaps.push_back({255.0 - 2.0 * ridge, 10.0 + 4.0 * ridge});
    }
    if (ridge >= 1) {
        gaps.push_back({std::fmod(35.0 + 97.0 * ridge, 360.0), 7.0});
    }
    if (ridge == 0) {
        gaps.push_back({270.0, 28.0});
    }
    return gaps;
}

bool in_gap(double degrees, const std::vector<Gap>& gaps) {
    for (const Gap& g : gaps) {
        double d = std::fmod(std::abs(degrees - g.centre), 360.0);
        d = std::min(d, 360.0 - d);
        if (d < g.half_width) {
            return true;
        }
    }
    return false;
}

// Point on ridge i at the given angle: ovals taller than wide, slightly narrower at the
// bottom, and drifting outwards around the turn so neighbouring ridges never look copied.
QPointF ridge_point(int ridge, double degrees) {
    const double t = radians(degrees);
    const double r = kInnerRadius + kRidgeSpacing * (ridge + degrees / 360.0 * 0.35);
    const double narrowing = std::sin(t) < 0 ? 1.0 + 0.12 * std::sin(t) : 1.0;
    return {kCentreX + r * 0.82 * std::cos(t) * narrowing, kCentreY - r * 1.02 * std::sin(t)};
}

QPainterPath ridges() {
    QPainterPath path;
    for (int i = 0; i < kRidgeCount; ++i) {
        const std::vector<Gap> gaps = gaps_of(i);
        bool drawing = false;
        // Start inside the bottom opening so every arc runs unbroken through the top.
        for (double a = 270.0; a <= 270.0 + 360.0; a += 1.0) {
            const double degrees = std::fmod(a, 360.0);
            if (in_gap(degrees, gaps)) {
                drawing = false;
                continue;
            }
            const QPointF p = ridge_point(i, degrees);
            if (drawing) {
                path.lineTo(p);
            } else {
                path.moveTo(p);
                drawing = true;
            }
        }
    }
    return path;
}

std::vector<QRgb> fingerprint_palette() {
    std::vector<QRgb> palette;
    constexpr int kGreys = 16;
    for (int i = 0; i < kGreys; ++i) {
        const int v = qRed(kDashGrey) + (255 - qRed(kDashGrey)) * i / (kGreys - 1);
        palette.push_back(qRgb(v, v, v));
    }
    constexpr int kHues = 14;
    constexpr int kCoverages = 8;
    for (int h = 0; h < kHues; ++h) {
        const double t = static_cast<double>(h) / (kHues - 1);
        const double r = qRed(kOrange) + (qRed(kRed) - qRed(kOrange)) * t;
        const double g = qGreen(kOrange) + (qGreen(kRed) - qGreen(kOrange)) * t;
        const double b = qBlue(kOrange) + (qBlue(kRed) - qBlue(kOrange)) * t;
        for (int c = 1; c <= kCoverages; ++c) {
            const double k = static_cast<double>(c) / kCoverages;
            palette.push_back(qRgb(static_cast<int>(std::lround(255.0 + (r - 255.0) * k)),
                                   static_cast<int>(std::lround(255.0 + (g - 255.0) * k)),
                                   static_cast<int>(std::lround(255.0 + (b - 255.0) * k))));
        }
    }
    return palette;
}

QImage draw_frame(const QPainterPath& path, int frame) {
    QImage image(kFingerprintSize, kFingerprintSize, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPen dashes(QColor(kDashGrey), kDashedWidth, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    dashes.setDashPattern({1.1, 1.5});
    painter.setPen(dashes);
    painter.drawPath(path);

    const QRectF extent =
        path.boundingRect().adjusted(-kFilledWidth, -kFilledWidth, kFilledWidth, kFilledWidth);
    const double progress = static_cast<double>(frame) / (kFingerprintFrames - 1);
    const double sweep = extent.bottom() - extent.height() * progress;
    if (frame > 0) {
        QLinearGradient gradient(0.0, extent.bottom(), 0.0, extent.top());
        gradient.setColorAt(0.0, QColor(kOrange));
        gradient.setColorAt(1.0, QColor(kRed));
        painter.setClipRect(QRectF(0.0, sweep, kFingerprintSize, kFingerprintSize - sweep));
        painter.setPen(QPen(QBrush(gradient), kFilledWidth, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(path);
    }
    return image;
}

}  // namespace

IndexedAnimation fingerprint_animation() {
    IndexedAnimation animation;
    animation.width = kFingerprintSize;
    animation.height = kFingerprintSize;
    animation.palette = fingerprint_palette();
    animation.delay_centiseconds = kFingerprintDelayCentiseconds;
    const QPainterPath path = ridges();
    for (int f = 0; f < kFingerprintFrames; ++f) {
        animation.frames.push_back(quantise_to_palette(draw_frame(path, f), animation.palette));
    }
    return animation;
}
