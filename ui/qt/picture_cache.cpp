// Scaling of decoded pictures for the screen, done once per picture, size and pixel ratio.
#include "ui/qt/picture_cache.h"

#include "ui/qt/qt_convert.h"

#include <cmath>

namespace ui::qt {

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
        const QImage source = image_of(picture->frame(static_cast<int>(index)), converted_);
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
