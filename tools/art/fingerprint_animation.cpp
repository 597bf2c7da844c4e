// The print of a fingertip with a loop: nested arches around a narrow core, their legs
// running down towards ridges that cross the finger below, a few ridges broken off, all kept
// within the oval of the fingertip. Each frame draws the grey dashes, then the filled ridges
// below a sweep line that rises from the bottom of the print to its top.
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
constexpr double kArchCentreY = 196.0;  // centre of the core loop's round top
constexpr int kArches = 8;
constexpr int kSmiles = 5;
constexpr double kCoreRadius = 13.0;
constexpr double kRidgeSpacing = 20.5;
constexpr double kDashedWidth = 10.0;
constexpr double kFilledWidth = 12.0;
const QRectF kFingertip(44.0, 12.0, 312.0, 378.0);  // the print's oval outline

const QRgb kPaper = qRgb(255, 255, 255);
const QRgb kDashGrey = qRgb(0xbe, 0xbe, 0xbe);
const QRgb kOrange = qRgb(0xff, 0xa0, 0x1a);
const QRgb kRed = qRgb(0xe2, 0x14, 0x2a);

constexpr double kPi = std::numbers::pi;

// The ridges below the loop run across the finger, sagging slightly in the middle.
double smile_y(int smile, double x) {
    const double dx = (x - kCentreX) / 150.0;
    return 300.0 + kRidgeSpacing * smile - 34.0 * dx * dx;
}

// Gaps where a ridge breaks off, as fraction ranges along the arch (0 left end, 1 right end).
bool arch_gap(int arch, double along) {
    struct Gap {
        int arch;
        double from;
        double to;
    };
    static const Gap kGaps[] = {{2, 0.70, 0.74},  {3, 0.22, 0.255}, {4, 0.56, 0.59},
                                {5, 0.33, 0.355}, {6, 0.80, 0.83},  {7, 0.15, 0.175},
                                {7, 0.62, 0.645}};
    for (const Gap& g : kGaps) {
        if (g.arch == arch && along >= g.from && along < g.to) {
            return true;
        }
    }
    return false;
}

// One arch: a leg rising on the left, a round top over the core, a leg falling on the right;
// the legs splay out a little and stop one ridge above the cross ridges.
std::vector<QPointF> arch_points(int arch) {
    const double r = kCoreRadius + kRidgeSpacing * arch;
    const double a = r * 0.96;
    const double b = r * 1.12;
    std::vector<QPointF> points;
    auto leg = [&](double side) {
        std::vector<QPointF> leg_points;
        for (double y = kArchCentreY;; y += 2.0) {
            const double drop = y - kArchCentreY;
            const double x = kCentreX + side * (a + 0.06 * drop + 0.0012 * drop * drop);
            if (y > smile_y(0, x) - kRidgeSpacing) {
                break;
            }
            leg_points.emplace_back(x, y);
        }
        return leg_points;
    };
    std::vector<QPointF> left = leg(-1.0);
    points.insert(points.end(), left.rbegin(), left.rend());
    for (int d = 179; d >= 1; --d) {
        const double t = d * kPi / 180.0;
        points.emplace_back(kCentreX + a * std::cos(t), kArchCentreY - b * std::sin(t));
    }
    const std::vector<QPointF> right = leg(1.0);
    points.insert(points.end(), right.begin(), right.end());
    return points;
}

bool inside_fingertip(QPointF p) {
    const double dx = (p.x() - kFingertip.center().x()) / (kFingertip.width() / 2.0);
    const double dy = (p.y() - kFingertip.center().y()) / (kFingertip.height() / 2.0);
    return dx * dx + dy * dy <= 1.0;
}

// Adds the points as lines, broken wherever a point is left out or leaves the fingertip.
class RidgeBuilder {
  public:
    void add(QPointF p, bool shown) {
        if (!shown || !inside_fingertip(p)) {
            drawing_ = false;
        } else if (drawing_) {
            path_.lineTo(p);
        } else {
            path_.moveTo(p);
            drawing_ = true;
        }
    }
    void end_ridge() { drawing_ = false; }
    const QPainterPath& path() const { return path_; }

  private:
    QPainterPath path_;
    bool drawing_ = false;
};

QPainterPath ridges() {
    RidgeBuilder builder;
    for (int i = 0; i < kArches; ++i) {
        const std::vector<QPointF> points = arch_points(i);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double along = static_cast<double>(k) / static_cast<double>(points.size() - 1);
            builder.add(points[k], !arch_gap(i, along));
        }
        builder.end_ridge();
    }
    for (int j = 0; j < kSmiles; ++j) {
        for (double x = kFingertip.left(); x <= kFingertip.right(); x += 2.0) {
            builder.add(QPointF(x, smile_y(j, x)), true);
        }
        builder.end_ridge();
    }
    return builder.path();
}

std::vector<QRgb> fingerprint_palette() {
    std::vector<QRgb> palette;
    constexpr int kGreys = 8;
    for (int i = 0; i < kGreys; ++i) {
        const int v = qRed(kDashGrey) + (255 - qRed(kDashGrey)) * i / (kGreys - 1);
        palette.push_back(qRgb(v, v, v));
    }
    constexpr int kHues = 12;
    constexpr int kCoverages = 6;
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
        painter.setPen(
            QPen(QBrush(gradient), kFilledWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
