// Frames of a decoded picture, the later frames of an animation decoded when asked for.
#include <algorithm>
#include <utility>

#include "image.h"

namespace ui {

Picture::Picture(std::vector<Frame> frames)
    : frames_(std::move(frames)), decoded_(frames_.size()) {}

Picture::Picture(Image first, const std::vector<int>& delays_ms, std::unique_ptr<FrameSource> later)
    : frames_(delays_ms.size()), decoded_(1), later_(std::move(later)) {
    if (frames_.empty()) {
        later_.reset();
        decoded_ = 0;
        return;
    }
    for (std::size_t i = 0; i < delays_ms.size(); ++i) frames_[i].delay_ms = delays_ms[i];
    frames_.front().image = std::move(first);
    if (frames_.size() == 1) later_.reset();
}

bool Picture::opaque() const {
    // Rows of a 24-bit file are the only storage that cannot hold transparency.
    return !frames_.empty() && std::all_of(frames_.begin(), frames_.end(),
                                           [](const Frame& f) { return f.image.file_rows(); });
}

void Picture::decode_through(int i) {
    if (frames_.empty() || i < 0) return;
    const auto wanted = std::min(static_cast<std::size_t>(i), frames_.size() - 1);
    while (decoded_ <= wanted && later_) {
        Image next = later_->next();
        if (next.empty()) {
            // Damaged data: the frames from here on show the last one that decoded.
            later_.reset();
            break;
        }
        frames_[decoded_++].image = std::move(next);
        if (decoded_ == frames_.size()) later_.reset();
    }
}

const Image& Picture::frame(int i) const {
    const auto wanted = std::min(static_cast<std::size_t>(std::max(i, 0)), frames_.size() - 1);
    return frames_[std::min(wanted, decoded_ - 1)].image;
}

bool Picture::read_pixels(int i, std::span<std::uint32_t> out) const {
    if (frames_.empty()) return false;
    return read_argb(frame(i), out);
}

bool Picture::read_row(int i, int y, std::span<std::uint32_t> out) const {
    if (frames_.empty()) return false;
    return read_argb_row(frame(i), y, out);
}

std::vector<std::uint32_t> Picture::pixels(int i) const {
    if (frames_.empty()) return {};
    return argb_pixels(frame(i));
}

}  // namespace ui
