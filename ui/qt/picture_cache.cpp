// Scaling of decoded pictures for the screen, done once per picture, size and pixel ratio.
#include "ui/qt/picture_cache.h"

#include <QList>
#include <cmath>

namespace ui::qt {
namespace {

// A read-only view of a model image for scaling, without copying its pixels; null for an
// empty or inconsistent one. Every use below makes a new image from it.
QImage view_of(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.indexed()) {
        if (image.indices.size() != count || !image.palette || image.palette->size() > 256)
            return {};
        QImage view(image.indices.data(), image.width, image.height, image.width,
                    QImage::Format_Indexed8);
        view.setColorTable(QList<QRgb>(image.palette->begin(), image.palette->end()));
        return view;
    }
    if (image.pixels.size() != count) return {};
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
}

}  // namespace

const QImage& PictureCache::frame(const Control& box, int frame, QSize size, qreal pixel_ratio) {
    const Picture* picture = box.picture();
    if (!picture || picture->empty() || size.isEmpty()) {
        entries_.erase(&box);
        return none_;
    }
    Entry& e = entries_[&box];
    if (e.serial != box.picture_serial() || e.size != size || e.pixel_ratio != pixel_ratio ||
        e.frames.size() != static_cast<std::size_t>(picture->frame_count())) {
        e.serial = box.picture_serial();
        e.size = size;
        e.pixel_ratio = pixel_ratio;
        e.frames.assign(static_cast<std::size_t>(picture->frame_count()), QImage());
    }
    const auto index = static_cast<std::size_t>(frame) % e.frames.size();
    QImage& scaled = e.frames[index];
    if (scaled.isNull()) {
        const QImage source = view_of(picture->frame(static_cast<int>(index)));
        if (source.isNull()) return none_;
        const QSize device(static_cast<int>(std::lround(size.width() * pixel_ratio)),
                           static_cast<int>(std::lround(size.height() * pixel_ratio)));
        scaled = (source.size() == device
                      ? source
                      : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        scaled.setDevicePixelRatio(pixel_ratio);
        ++scalings_;
    }
    return scaled;
}

void PictureCache::forget_hidden(const Window& window) {
    std::erase_if(entries_, [&](const auto& entry) { return !window.shown(*entry.first); });
}

}  // namespace ui::qt
