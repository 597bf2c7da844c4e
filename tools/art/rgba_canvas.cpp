// Compositing in premultiplied floats, export to straight 8-bit alpha.
#include "rgba_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

int to_byte(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The alpha byte of rgb is ignored.
Colour Colour::from_rgb(QRgb rgb) {
    return {static_cast<float>(qRed(rgb)) / 255.0f, static_cast<float>(qGreen(rgb)) / 255.0f,
            static_cast<float>(qBlue(rgb)) / 255.0f};
}

// The clamp lets callers pass scaled shading values above 1, which simply give other.
Colour Colour::mixed(Colour other, float amount) const {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
}

// The pixels start at zero in all four channels, which is full transparency, so the first layer
// needs no special case.
RgbaCanvas::RgbaCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

// Later calls cover earlier ones, so layers go from back to front. x and y must be inside the
// canvas; they are not checked.
void RgbaCanvas::lay(int x, int y, Colour colour, float coverage) {
    const float c = std::clamp(coverage, 0.0f, 1.0f);
    if (c <= 0.0f) {
        return;
    }
    Pixel& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    const float keep = 1.0f - c;
    // Colour is stored multiplied by coverage. Two layers of coverage 0.5 give alpha 0.5, then 0.5
    // + 0.5 * 0.5 = 0.75.
    p.r = colour.r * c + p.r * keep;
    p.g = colour.g * c + p.g * keep;
    p.b = colour.b * c + p.b * keep;
    p.a = c + p.a * keep;
}

QImage RgbaCanvas::to_straight_image() const {
    QImage image(width_, height_, QImage::Format_ARGB32);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width_; ++x) {
            const Pixel& p =
                pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x)];
            const int alpha = to_byte(p.a);
            // Testing the rounded byte also catches tiny alphas, and it keeps the division below
            // away from zero.
            if (alpha == 0) {
                row[x] = qRgba(255, 255, 255, 0);
                continue;
            }
            // Dividing by alpha undoes the premultiplication: red 0.25 at alpha 0.5 becomes 0.5,
            // stored as 128.
            row[x] = qRgba(to_byte(p.r / p.a), to_byte(p.g / p.a), to_byte(p.b / p.a), alpha);
        }
    }
    return image;
}
