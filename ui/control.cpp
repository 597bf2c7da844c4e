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

// A decoded picture as a property holds it: null for none.
std::shared_ptr<const Picture> held(Picture decoded) {
    if (decoded.empty()) return nullptr;
    return std::make_shared<const Picture>(std::move(decoded));
}

}  // namespace

void Control::set_picture(ByteSpan file) {
    if (file.empty()) {
        if (holds_picture()) picture_written(nullptr, nullptr, {});
        return;
    }
    set_picture(Bytes(file.begin(), file.end()));
}

void Control::set_picture(Bytes file) {
    if (file.empty()) {
        set_picture(ByteSpan{});
        return;
    }
    auto shared = std::make_shared<const Bytes>(std::move(file));
    // Once the window is created the picture is decoded at once, for the paint that
    // follows the handler; before, when first read.
    if (window_.created()) {
        auto decoded = held(decode_picture(std::move(shared)));
        if (decoded || holds_picture()) picture_written(std::move(decoded), nullptr, {});
    } else {
        picture_written(nullptr, std::move(shared), {});
    }
}

void Control::set_built_in_picture(ByteSpan file) {
    if (file.empty()) {
        set_picture(file);
        return;
    }
    picture_written(nullptr, nullptr, file);
}

void Control::set_picture(std::shared_ptr<const Picture> decoded) {
    if (!decoded && !holds_picture()) return;
    picture_written(std::move(decoded), nullptr, {});
}

bool Control::holds_picture() const {
    return picture_ || picture_file_ || !picture_source_.empty();
}

void Control::picture_written(std::shared_ptr<const Picture> decoded,
                              std::shared_ptr<const Bytes> file, ByteSpan source) {
    picture_ = std::move(decoded);
    picture_file_ = std::move(file);
    picture_source_ = source;
    decoded_ = !picture_file_ && picture_source_.empty();
    ++picture_serial_;
    repaint();
    window_.picture_changed(*this);
}

const Picture* Control::picture() const {
    if (!decoded_) {
        // Bytes not held in picture_file_ are built into the program: an animation reads
        // its later frames from them where they lie.
        picture_ = held(picture_file_ ? decode_picture(picture_file_)
                                      : decode_picture(picture_source_, FileLifetime::program));
        decoded_ = true;
    }
    return picture_.get();
}

void Control::release_decoded_pictures() {
    if ((picture_file_ || !picture_source_.empty()) && decoded_) {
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
