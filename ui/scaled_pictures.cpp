// Scaling of decoded pictures for the screen, done once per picture, frame and size.
#include "ui/scaled_pictures.h"

#include <iterator>

#include "ui/image/picture_scaler.h"
#include "ui/window.h"

namespace ui {

// The table is keyed by the box's address, and the returned pointer leads into the box's entry. It
// holds until that entry is reset for a new picture or size, or erased, so use it at once and
// don't store it.
const ScaledFrame* ScaledPictures::frame(const Control& box, int frame, int width, int height) {
    const Picture* picture = box.picture();
    if (!picture || picture->empty() || width <= 0 || height <= 0) {
        entries_.erase(&box);
        return nullptr;
    }
    Entry& e = entries_[&box];
    const auto frames = static_cast<std::size_t>(picture->frame_count());
    // A change of serial, size or frame count empties all frames of the entry together. Each is
    // scaled again only when asked for.
    if (e.serial != box.picture_serial() || e.width != width || e.height != height ||
        e.frames.size() != frames) {
        e.serial = box.picture_serial();
        e.width = width;
        e.height = height;
        e.frames.assign(frames, ScaledFrame{});
    }
    // Frame numbers past the end wrap round: with 4 frames, number 5 gives index 1.
    const auto index = static_cast<std::size_t>(frame) % frames;
    ScaledFrame& scaled = e.frames[index];
    if (scaled.pixels.empty()) {
        // Read row by row as the scaler needs them: no full-size copy of the frame.
        const auto at = static_cast<int>(index);
        scaled.pixels = scale_premultiplied(
            [picture, at](int y, std::span<std::uint32_t> row) {
                return picture->read_row(at, y, row);
            },
            picture->width(), picture->height(), width, height);
        // A scaling that gave nothing is neither counted nor kept, so the next call tries again.
        if (scaled.pixels.empty()) return nullptr;
        scaled.width = width;
        scaled.height = height;
        ++scalings_;
    }
    return &scaled;
}

void ScaledPictures::forget_hidden(const Window& window) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The key is dereferenced here, so a box must outlive its entry.
        it = window.shown(*it->first) ? std::next(it) : entries_.erase(it);
    }
}

std::size_t ScaledPictures::kept() const {
    std::size_t n = 0;
    for (const auto& [box, e] : entries_) {
        for (const ScaledFrame& f : e.frames) n += f.pixels.empty() ? 0 : 1;
    }
    return n;
}

}  // namespace ui
