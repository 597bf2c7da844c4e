// Scaling of decoded pictures for the screen, done once per picture, frame and size.
#include "ui/win32/picture_cache.h"

#include <algorithm>

#include "ui/image/picture_scaler.h"
#include "ui/win32/dib.h"

namespace ui::win32 {

PictureCache::~PictureCache() {
    // The entries hold bare GDI handles, which the map's own destruction would not free.
    for (auto& [box, e] : entries_) release(e);
}

void PictureCache::release(Entry& e) {
    for (HBITMAP& b : e.frames) {
        if (b) DeleteObject(b);
        // Nulled so that a second release does nothing and a later frame() sees the slot as not
        // yet scaled.
        b = nullptr;
    }
}

// The bitmap stays the cache's: callers must not delete it, nor keep it past a change of picture
// or size, or past forget_hidden().
HBITMAP PictureCache::frame(const Control& box, int frame, int width, int height) {
    const Picture* picture = box.picture();
    if (!picture || picture->empty() || width <= 0 || height <= 0) {
        const auto it = entries_.find(&box);
        if (it != entries_.end()) {
            release(it->second);
            entries_.erase(it);
        }
        return nullptr;
    }
    Entry& e = entries_[&box];
    // A new entry has width 0 and so always differs here. Any change drops all frames at once;
    // they are scaled again one by one as they are asked for.
    if (e.serial != box.picture_serial() || e.width != width || e.height != height ||
        e.frames.size() != static_cast<std::size_t>(picture->frame_count())) {
        release(e);
        e.serial = box.picture_serial();
        e.width = width;
        e.height = height;
        e.frames.assign(static_cast<std::size_t>(picture->frame_count()), nullptr);
    }
    // Frame numbers wrap around: 7 of 3 frames gives index 1.
    const auto index = static_cast<std::size_t>(frame) % e.frames.size();
    HBITMAP& scaled = e.frames[index];
    if (!scaled) {
        // Read row by row as the scaler needs them: no full-size copy of the frame.
        const auto at = static_cast<int>(index);
        const std::vector<std::uint32_t> pixels = scale_premultiplied(
            [picture, at](int y, std::span<std::uint32_t> row) {
                return picture->read_row(at, y, row);
            },
            picture->width(), picture->height(), width, height);
        std::uint32_t* bits = nullptr;
        scaled = pixels.empty() ? nullptr : make_dib(width, height, &bits);
        // The slot stays null after a failure, so the next call tries again.
        if (!scaled) return nullptr;
        std::copy(pixels.begin(), pixels.end(), bits);
        ++scalings_;
    }
    return scaled;
}

void PictureCache::forget_hidden(const Window& window) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The control is read through the key, so it must still exist while it has an entry.
        if (window.shown(*it->first)) {
            ++it;
        } else {
            release(it->second);
            it = entries_.erase(it);
        }
    }
}

}  // namespace ui::win32
