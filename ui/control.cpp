// Property writes of a control; each one that changes what shows asks its window to repaint.
#include "ui/control.h"

#include "ui/window.h"

namespace ui {

Control::Control(Window& window, Kind kind, std::string name, Control* parent, Rect place)
    : window_(window), kind_(kind), name_(std::move(name)), parent_(parent), rect_(place) {}

void Control::repaint() { window_.invalidate(*this); }

void Control::set_rect(Rect r) {
    if (r == rect_) return;
    repaint();
    rect_ = r;
    repaint();
}

void Control::set_left(int v) { set_rect({v, rect_.top, rect_.width, rect_.height}); }
void Control::set_top(int v) { set_rect({rect_.left, v, rect_.width, rect_.height}); }
void Control::set_width(int v) { set_rect({rect_.left, rect_.top, v, rect_.height}); }
void Control::set_height(int v) { set_rect({rect_.left, rect_.top, rect_.width, v}); }

void Control::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    repaint();
    // A hidden container's pictures need no decoded form until it shows again.
    if (!v && !children_.empty()) release_decoded_pictures();
    window_.picture_changed(*this);
}

void Control::set_disabled(bool v) {
    if (v == disabled_) return;
    disabled_ = v;
    repaint();
}

void Control::set_caption(std::string_view v) {
    if (v == caption_) return;
    caption_ = v;
    repaint();
}

void Control::set_text_colour(Colour v) {
    if (v == text_colour_) return;
    text_colour_ = v;
    repaint();
}

namespace {

std::shared_ptr<const Picture> decode(ByteSpan file, PixelStorage storage = {},
                                      FileLifetime lifetime = FileLifetime::call) {
    auto decoded = std::make_shared<Picture>(decode_picture(file, std::move(storage), lifetime));
    if (decoded->empty()) decoded.reset();
    return decoded;
}

}  // namespace

void Control::set_picture(ByteSpan file) {
    if (file.empty() || window_.created()) {
        // The picture being replaced goes first: its pixels, when nothing else holds them,
        // are decoded into, so that a turn's pictures take over the memory of the last
        // turn's instead of the allocator handing back and fetching megabytes each turn.
        const bool had_picture = picture_ || !picture_source_.empty();
        PixelStorage storage = take_pixels();
        std::shared_ptr<const Picture> decoded =
            file.empty() ? nullptr : decode(file, std::move(storage));
        if (decoded || had_picture) picture_written(std::move(decoded), {}, {}, true);
        return;
    }
    Bytes copy(file.begin(), file.end());
    const ByteSpan source = copy;
    picture_written(nullptr, source, std::move(copy), true);
}

void Control::set_built_in_picture(ByteSpan file) {
    if (file.empty()) {
        set_picture(file);
        return;
    }
    picture_written(nullptr, file, {}, true);
}

void Control::set_picture(std::shared_ptr<const Picture> decoded) {
    if (!decoded && !picture_ && picture_source_.empty()) return;
    picture_written(std::move(decoded), {}, {}, false);
}

PixelStorage Control::take_pixels() {
    PixelStorage pixels;
    // Only a picture decoded here is known not to be a const object, and only one held by
    // nothing else may be taken apart.
    if (picture_ && picture_is_own_ && picture_.use_count() == 1) {
        auto own = std::const_pointer_cast<Picture>(picture_);
        pixels = own->take_pixels();
    }
    picture_.reset();
    return pixels;
}

void Control::picture_written(std::shared_ptr<const Picture> decoded, ByteSpan source,
                              Bytes copy, bool own) {
    picture_ = std::move(decoded);
    picture_copy_ = std::move(copy);  // a vector's moved buffer stays where `source` sees it
    picture_source_ = source;
    decoded_ = picture_source_.empty();
    picture_is_own_ = own;
    ++picture_serial_;
    repaint();
    window_.picture_changed(*this);
}

const Picture* Control::picture() const {
    if (!decoded_) {
        // Without a copy of their own, the bytes are built into the program.
        picture_ = decode(picture_source_, {},
                          picture_copy_.empty() ? FileLifetime::program : FileLifetime::call);
        decoded_ = true;
    }
    return picture_.get();
}

void Control::release_decoded_pictures() {
    if (!picture_source_.empty() && decoded_) {
        picture_.reset();
        decoded_ = false;
    }
    for (Control* child : children_) child->release_decoded_pictures();
}

void Control::set_checked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    repaint();
}

void Control::set_current_item(int v) {
    if (v == current_item_) return;
    current_item_ = v;
    repaint();
}

void Control::set_timer_period(int ms) {
    if (ms < 0) ms = 0;
    if (ms == timer_period_) return;
    const int old = timer_period_;
    timer_period_ = ms;
    window_.timer_period_changed(*this, old);
}

}  // namespace ui
