// Property writes of a control; each one that changes what shows asks its window to repaint.
#include "ui/control.h"

#include "ui/window.h"

namespace ui {

Control::Control(Window& window, Kind kind, std::string name, Control* parent, Rect place)
    : window_(window), kind_(kind), name_(std::move(name)), parent_(parent), rect_(place) {}

void Control::repaint() {
    window_.invalidate(*this);
}

// The common path of the four setters below: each passes the current rectangle with one number
// replaced, so writing the value already held asks for no repaint.
void Control::set_rect(Rect r) {
    if (r == rect_) return;
    // Asked before the move as well as after, while `rect_` still holds the old place, so that
    // both places are redrawn.
    repaint();
    rect_ = r;
    repaint();
}

void Control::set_left(int v) {
    set_rect({v, rect_.top, rect_.width, rect_.height});
}
void Control::set_top(int v) {
    set_rect({rect_.left, v, rect_.width, rect_.height});
}
void Control::set_width(int v) {
    set_rect({rect_.left, rect_.top, v, rect_.height});
}
void Control::set_height(int v) {
    set_rect({rect_.left, rect_.top, rect_.width, v});
}

void Control::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    repaint();
    // Told last, when `visible()` already answers with the new value.
    window_.visibility_changed(*this);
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

void Control::set_picture(PictureFile file) {
    // Only empty over empty is skipped; writing the same non-empty file again starts over at frame
    // 0 with a new serial.
    if (file.empty() && picture_file_.empty()) return;
    picture_file_ = std::move(file);
    picture_.reset();
    decoded_ = false;
    frame_ = 0;
    picture_error_ = DecodeError::none;
    picture_error_message_.clear();
    ++picture_serial_;
    repaint();
    // Comes after the resets, so the window finds no decoded picture or error left from the
    // previous file.
    window_.picture_written(*this);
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
    // Clamped before the comparison: -5 on a stopped timer becomes 0, equals the period held and
    // returns.
    if (ms < 0) ms = 0;
    if (ms == timer_period_) return;
    const int old = timer_period_;
    timer_period_ = ms;
    // The old period goes along because the field is already overwritten: 0 to 50 is a start, 100
    // to 50 a restart.
    window_.timer_period_changed(*this, old);
}

}  // namespace ui
