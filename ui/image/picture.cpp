// Frames of a decoded picture, the later frames of an animation decoded as they are first
// asked for.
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

const Image& Picture::frame(int i) const {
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
    return frames_[std::min(wanted, decoded_ - 1)].image;
}

}  // namespace ui
