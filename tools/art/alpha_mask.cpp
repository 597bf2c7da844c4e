// Coverage masks rendered by QPainter and kept as floats for blurring and shading.
#include "alpha_mask.h"

#include <QImage>
#include <QPainter>

// Renders a path with QPainter and keeps only the alpha channel, as floats stored row after row in
// one vector. Reads outside the mask give 0, so callers may sample past its edges, but set does no
// bounds check and needs coordinates inside.
AlphaMask::AlphaMask(int width, int height)
    : width_(width),
      height_(height),
      values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

AlphaMask AlphaMask::from_path(const QPainterPath& path, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the untouched pixels would carry
    // random coverage.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(path);
    }
    AlphaMask mask(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // A half-covered edge pixel with alpha 128 becomes about 0.502.
            mask.set(x, y, static_cast<float>(qAlpha(row[x])) / 255.0f);
        }
    }
    return mask;
}

float AlphaMask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0.0f;
    }
    return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void AlphaMask::set(int x, int y, float value) {
    values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = value;
}
