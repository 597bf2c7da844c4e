// Scaling of decoded pictures for the screen, done once per picture, size and pixel ratio.
#include "ui/qt/picture_cache.h"

#include <cmath>

namespace ui::qt {

// Hands out scaled frames from entries_, keyed by control, and scales a frame only when it is
// first asked for. Serial, size, pixel ratio and frame count decide whether an entry still holds;
// if one differs, all its frames are dropped. Full-size pixels pass through full_size_, one buffer
// shared by all boxes. The result is a reference into the cache or to none_, so a later call may
// change or free it.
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
    // Frame numbers wrap: with 4 frames, 5 means index 1.
    const auto index = static_cast<std::size_t>(frame) % e.frames.size();
    QImage& scaled = e.frames[index];
    if (scaled.isNull()) {
        // Opaque pixels scale faster as RGB32, which Qt need not premultiply first.
        const QImage::Format format =
            picture->opaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32;
        if (full_size_.size() != QSize(picture->width(), picture->height()) ||
            full_size_.format() != format) {
            full_size_ = QImage(picture->width(), picture->height(), format);
            if (full_size_.isNull()) return none_;
        }
        // The pixels' layout 0xAARRGGBB is that of both formats, and the image's rows lie
        // one after another.
        auto* bits = reinterpret_cast<std::uint32_t*>(full_size_.bits());
        const auto count = static_cast<std::size_t>(picture->width()) *
                           static_cast<std::size_t>(picture->height());
        if (full_size_.bytesPerLine() != picture->width() * 4 ||
            !picture->read_pixels(static_cast<int>(index), {bits, count})) {
            // The slot stays null after a failure, so the next call tries again.
            return none_;
        }
        const QImage& source = full_size_;
        // Device pixels are rounded: 101 logical pixels at ratio 1.5 make 151.5, so 152.
        const QSize device(static_cast<int>(std::lround(size.width() * pixel_ratio)),
                           static_cast<int>(std::lround(size.height() * pixel_ratio)));
        // Converted once here, because QPainter draws premultiplied images faster than plain
        // ARGB32.
        scaled = (source.size() == device
                      ? source
                      : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // With this tag, an image 200 pixels wide at ratio 2 is drawn 100 logical pixels wide.
        scaled.setDevicePixelRatio(pixel_ratio);
        ++scalings_;
    }
    return scaled;
}

void PictureCache::forget_hidden(const Window& window) {
    // The key is dereferenced, so each control with an entry must still exist.
    std::erase_if(entries_, [&](const auto& entry) { return !window.shown(*entry.first); });
}

}  // namespace ui::qt
