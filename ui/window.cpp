// The pointer rule, focus, keyboard and event dispatch of a window.
#include "ui/window.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Window::Window(std::string title, int client_width, int client_height)
    : title_(std::move(title)), client_width_(client_width), client_height_(client_height) {}

namespace {

Role usual_role(Kind kind) {
    switch (kind) {
        case Kind::push_button:
            return Role::button;
        case Kind::check_box:
            return Role::check_box;
        case Kind::combo_box:
            return Role::combo_box;
        case Kind::label:
        case Kind::transparent_label:
            return Role::static_text;
        case Kind::picture_box:
            return Role::graphic;
        case Kind::group_box:
        case Kind::timer:
            break;
    }
    return Role::none;
}

}  // namespace

// The name is checked before anything is stored, so a duplicate throws and leaves the window as it
// was. Unnamed controls may be added in any number, but find() cannot reach them. The order of
// adding matters: hit() takes the first match among siblings, so an earlier control lies above a
// later one.
Control& Window::add(Kind kind, std::string_view name, Control* parent, Rect place) {
    if (!name.empty() && by_name_.contains(name)) throw std::logic_error("duplicate control");
    Control& c = controls_.emplace_back(*this, kind, std::string(name), parent, place);
    c.looks.accessible.role = usual_role(kind);
    // The key is a view of the control's own name, not of the argument, which may be gone after
    // the call. Controls must therefore neither move in memory nor change their names while they
    // are listed here.
    if (!c.name().empty()) by_name_.emplace(std::string_view(c.name()), &c);
    (parent ? parent->children_ : top_level_).push_back(&c);
    return c;
}

// One handler is kept for each control and event: binding again replaces it, and an empty function
// takes it away.
void Window::bind(Control& control, Event event, std::function<void()> handler) {
    handlers_[&control][static_cast<std::size_t>(event)] = std::move(handler);
}

// Only the addresses are kept, so the services and the view must live as long as the window uses
// them.
void Window::connect(Services& services, View& view) {
    services_ = &services;
    view_ = &view;
}

Services& Window::services() const {
    if (!services_) throw std::logic_error("window not connected to its services");
    return *services_;
}

// The way in for input from outside. An input that arrives while another is handled, such as a
// click or tick delivered by a message loop inside a handler, is dropped, not queued. Code already
// inside an event must therefore call the inner functions (choose, click, raise) directly.
template <typename Input>
void Window::dispatch(Input&& input) {
    if (running_) return;
    running_ = true;
    // A destructor does the ending, so a handler that throws does not leave the window marked as
    // running and deaf to further input.
    struct Done {
        Window& window;
        ~Done() {
            window.running_ = false;
            window.event_done();
        }
    } done{*this};
    input();
}

void Window::event_done() {
    if (!pictures_changed_) return;
    // Cleared before the work below, so that a picture change made during it is noted afresh and
    // not wiped out.
    pictures_changed_ = false;
    sync_animations();
    scaled_.forget_hidden(*this);
    if (view_) view_->pictures_changed();
}

// Delays below the floor are replaced by the fallback, not raised to the floor. The remainder
// keeps the index within the picture's frames, of which there must be at least one.
int Window::frame_delay(const Picture& picture, int frame) {
    const int delay = picture.delay_ms(frame % picture.frame_count());
    return delay >= frame_floor_ms ? delay : frame_fallback_ms;
}

// Brings the frame timers in line with the pictures the boxes hold now. animating_ maps each box
// with a running timer to the serial of the picture the timer was started for, which is how a
// replaced picture is told from one that merely goes on.
void Window::sync_animations() {
    if (!services_) return;
    for (const Control& c : controls_) {
        const bool animates = c.kind() == Kind::picture_box && c.picture_ && c.picture_->animated();
        const auto it = animating_.find(&c);
        if (!animates) {
            if (it == animating_.end()) continue;
            animating_.erase(it);
            services_->stop_timer(c);
            continue;
        }
        // A new picture starts its own timing; one that goes on keeps its timer.
        if (it != animating_.end() && it->second == c.picture_serial_) continue;
        animating_[&c] = c.picture_serial_;
        services_->start_timer(c, frame_delay(*c.picture_, c.frame_), [this, &c] { frame_due(c); });
    }
}

// Does not go through dispatch(), so pictures keep moving while a handler runs, for instance
// during a question. The first test drops a tick for a box whose animation has ended.
void Window::frame_due(const Control& box) {
    if (!animating_.contains(&box) || !box.picture_) return;
    advance_frame(box);
    // The timer runs on with the new frame's delay.
    services_->start_timer(box, frame_delay(*box.picture_, box.frame_),
                           [this, &box] { frame_due(box); });
}

// Runs once, and not from within an event. While the created handler runs, was_created_ is still
// false, so sync_picture() decodes nothing for boxes the handler shows and hides again; only the
// final state is decoded.
void Window::create() {
    if (was_created_ || running_) return;
    dispatch([&] {
        if (created_) created_();
        was_created_ = true;
        // What shows has been decided only now: the shown pictures are decoded.
        for (Control* c : top_level_) sync_pictures(*c);
        // Set even when nothing was decoded, so the view hears of the pictures once at the end of
        // creation.
        pictures_changed_ = true;
    });
}

void Window::change(const std::function<void()>& change) {
    // Inside an event the change joins it, since dispatch() would drop it. Outside, it becomes an
    // event of its own.
    if (running_) {
        change();
        return;
    }
    dispatch(change);
}

Control* Window::find(std::string_view name) const {
    const auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

Control& Window::operator[](std::string_view name) const {
    Control* c = find(name);
    if (!c) throw std::out_of_range("no control named " + std::string(name));
    return *c;
}

// Each control's place is relative to its parent, so the offsets of all ancestors are added up. A
// control at (5, 5) in a box at (10, 20) that lies in one at (100, 0) comes out at (115, 25).
Rect Window::client_rect(const Control& control) const {
    Rect r = control.rect();
    for (const Control* p = control.parent(); p; p = p->parent()) {
        r = r.translated({p->left(), p->top()});
    }
    return r;
}

// Cut by each ancestor and then by the client area; the result is empty when nothing of the
// control is left.
Rect Window::clipped_rect(const Control& control) const {
    Rect r = client_rect(control);
    for (const Control* p = control.parent(); p; p = p->parent()) {
        r = r.intersected(client_rect(*p));
    }
    return r.intersected({0, 0, client_width_, client_height_});
}

// Looks at the visible flags of the control and its ancestors, not at its place: a control lying
// wholly outside its parent still counts as shown.
bool Window::shown(const Control& control) const {
    for (const Control* c = &control; c; c = c->parent()) {
        if (!c->visible()) return false;
    }
    return control.kind() != Kind::timer;
}

bool Window::enabled(const Control& control) const {
    for (const Control* c = &control; c; c = c->parent()) {
        if (c->disabled()) return false;
    }
    return true;
}

bool Window::has_handler(const Control& control, Event event) const {
    const auto it = handlers_.find(&control);
    // An entry may exist because of another event, so the slot itself is tested for a function
    // too.
    return it != handlers_.end() && static_cast<bool>(it->second[static_cast<std::size_t>(event)]);
}

// `p` is relative to the parent of the controls in `stack`. A hidden or disabled control lets the
// point through to what lies beneath, and a group box in that state takes its children with it.
Control* Window::hit(const std::vector<Control*>& stack, Point p) const {
    for (Control* c : stack) {
        if (!c->visible() || c->disabled() || c->kind() == Kind::timer) continue;
        if (!c->rect().contains(p)) continue;
        if (c->kind() == Kind::group_box) {
            // A group box takes nothing itself: its own controls, or what lies beneath.
            if (Control* inner = hit(c->children(), p - Point{c->left(), c->top()})) return inner;
            continue;
        }
        return c;
    }
    return nullptr;
}

Control* Window::control_at(Point p) const {
    if (!Rect{0, 0, client_width_, client_height_}.contains(p)) return nullptr;
    return hit(top_level_, p);
}

// The native controls react to a press without any handler; other kinds count only when something
// is bound to it.
bool Window::takes_press(const Control& control) const {
    switch (control.kind()) {
        case Kind::push_button:
        case Kind::check_box:
        case Kind::combo_box:
            return true;
        default:
            return has_handler(control, Event::pressed);
    }
}

namespace {

// `r` grown about its centre to at least `size` each way.
Rect grown_to(const Rect& r, int size) {
    // A 20 by 20 control at (100, 100) grown to 48 gains 28 each way, half of it on either side:
    // it becomes 48 by 48 at (86, 86). A side that is already long enough stays as it is.
    const int dw = std::max(0, size - r.width);
    const int dh = std::max(0, size - r.height);
    return {r.left - dw / 2, r.top - dh / 2, r.width + dw, r.height + dh};
}

// How far `p` lies outside `r`, squared (0 inside).
long long distance2(const Rect& r, Point p) {
    // right() and bottom() are themselves outside, hence the + 1: a point exactly on right() is
    // one pixel away, not zero.
    const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right() ? p.x - r.right() + 1 : 0;
    const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom() ? p.y - r.bottom() + 1 : 0;
    return dx * dx + dy * dy;
}

}  // namespace

// The control that a press at `p` means. One directly under the point that takes presses wins;
// otherwise, with a touch size set, the nearest one whose grown area holds the point. With no such
// neighbour the answer is still what lies under the point, which may be a label or null.
Control* Window::target_at(Point p) const {
    Control* under = control_at(p);
    if (touch_size_ <= 0 || (under && takes_press(*under))) return under;
    Control* nearest = nullptr;
    long long best = 0;
    for (const Control& c : controls_) {
        if (!takes_press(c) || !shown(c) || !enabled(c)) continue;
        const Rect r = clipped_rect(c);
        if (r.width <= 0 || r.height <= 0 || !grown_to(r, touch_size_).contains(p)) continue;
        // Only what a finger could press at its own centre: not a label under its picture.
        if (control_at({r.left + r.width / 2, r.top + r.height / 2}) != &c) continue;
        // Measured to the part that shows, not to the grown area, because grown areas overlap.
        // With buttons at x 0 to 20 and 30 to 50, a finger at 22 is 3 from the first and 8 from
        // the second, so 9 beats 64. On a tie the control added first wins.
        const long long d = distance2(r, p);
        if (!nearest || d < best) {
            nearest = const_cast<Control*>(&c);
            best = d;
        }
    }
    return nearest ? nearest : under;
}

void Window::raise(Control& control, Event event) {
    const auto it = handlers_.find(&control);
    if (it == handlers_.end()) return;
    // A copy: the handler may rebind, and must not be destroyed while it runs.
    const auto handler = it->second[static_cast<std::size_t>(event)];
    if (handler) handler();
}

void Window::click(Control& control) {
    // The mark changes before the handler runs, so the handler reads the new state.
    if (control.kind() == Kind::check_box) control.set_checked(!control.checked());
    raise(control, Event::clicked);
}

bool Window::takes_focus(const Control& control) const {
    return control.looks.tab_stop && shown(control) && enabled(control);
}

// Both controls are repainted, the one that loses the focus and the one that gains it. Null means
// no focus.
void Window::set_focus(Control* control) {
    if (control == focus_) return;
    if (focus_) invalidate(*focus_);
    focus_ = control;
    if (focus_) invalidate(*focus_);
}

void Window::move_focus(bool backwards) {
    const auto n = static_cast<std::ptrdiff_t>(tab_order_.size());
    if (n == 0) return;
    auto at = std::find(tab_order_.begin(), tab_order_.end(), focus_) - tab_order_.begin();
    // With no focus in the tab order, the start is chosen so that the first step lands on the
    // first control going forwards and on the last going backwards.
    if (at == n) at = backwards ? 0 : n - 1;
    // Goes round the whole order once, ending at the starting control; if none takes the focus, it
    // stays where it is. The added n is needed because a remainder of a negative number is
    // negative in C++: with n = 4, one step back from 0 gives -1, then 3.
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        const std::ptrdiff_t i = ((backwards ? at - step : at + step) % n + n) % n;
        if (takes_focus(*tab_order_[static_cast<std::size_t>(i)])) {
            set_focus(tab_order_[static_cast<std::size_t>(i)]);
            return;
        }
    }
}

void Window::open_list_of(Control& combo) {
    open_list_ = &combo;
    list_highlight_ = combo.current_item();
    list_touch_size_ = touch_size_;
    // The press that opens the list may be released over it. Until the pointer has been pressed or
    // moved in the list, list_pointer_released() picks nothing.
    list_pointer_inside_ = false;
    invalidate(combo);
    if (view_) view_->list_opened(combo);
}

void Window::close_list() {
    if (!open_list_) return;
    Control* combo = open_list_;
    // Cleared before the view is told, so a call back into close_list() finds nothing open and
    // returns.
    open_list_ = nullptr;
    list_highlight_ = -1;
    invalidate(*combo);
    if (view_) view_->list_closed();
}

// The list closes first, even for an index out of range, so the handler runs with no list open.
// Picking the item that is already current raises the event as well.
void Window::choose(int index) {
    Control* combo = open_list_;
    if (!combo) return;
    close_list();
    if (index < 0 || index >= static_cast<int>(combo->items().size())) return;
    combo->set_current_item(index);
    raise(*combo, Event::item_selected);
}

// For picks from outside an event. list_key() already runs inside one and calls choose() directly.
void Window::choose_item(int index) {
    dispatch([&] { choose(index); });
}

void Window::highlight_item(int row) {
    if (!open_list_) return;
    const int count = static_cast<int>(open_list_->items().size());
    // A row outside the items means no highlight, held as -1.
    const int lit = row >= 0 && row < count ? row : -1;
    if (lit == list_highlight_) return;
    list_highlight_ = lit;
    if (view_) view_->list_highlight_changed();
}

void Window::list_pointer_pressed(int row) {
    if (!open_list_) return;
    // A press counts as being inside even off the rows, where it clears the highlight, unlike a
    // move.
    list_pointer_inside_ = true;
    highlight_item(row);
}

void Window::list_pointer_moved(int row) {
    if (!open_list_) return;
    list_pointer_inside_ = true;
    // Between rows (on the frame, below the last) the highlight stays where it was.
    if (row >= 0) highlight_item(row);
}

void Window::list_pointer_released(int row) {
    if (!open_list_ || !list_pointer_inside_ || row < 0) return;
    choose_item(row);
}

void Window::set_hovered(const Control* control) {
    if (control == hovered_) return;
    // Only the natively drawn controls look different under the pointer.
    auto shows_hover = [](const Control* c) {
        return c && (c->kind() == Kind::push_button || c->kind() == Kind::check_box ||
                     c->kind() == Kind::combo_box);
    };
    if (shows_hover(hovered_)) invalidate(*hovered_);
    hovered_ = control;
    if (shows_hover(hovered_)) invalidate(*hovered_);
}

Pointer Window::pointer_at(Point p) const {
    // Asks for the control exactly under the point, without the touch allowance of target_at().
    const Control* under = control_at(p);
    return under && under->looks.hand_cursor ? Pointer::hand : Pointer::arrow;
}

void Window::pointer_left() {
    set_hovered(nullptr);
}

void Window::set_focused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (focus_) invalidate(*focus_);
}

void Window::press(Point p) {
    press_at(p);
    // What lies under the pointer may have changed with what the press did.
    set_hovered(target_at(p));
}

void Window::release(Point p) {
    release_at(p);
    set_hovered(target_at(p));
}

// Press and release are two separate events, so the press handler has ended, with its picture
// changes passed on, before the click is raised.
void Window::click_at(Point p) {
    press_at(p);
    release_at(p);
}

void Window::press_at(Point p) {
    dispatch([&] {
        if (open_list_) {
            // A press outside the open list closes it and goes no further.
            close_list();
            return;
        }
        Control* target = target_at(p);
        if (!target) return;
        // The focus moves before any handler of the press runs.
        if (takes_focus(*target)) set_focus(target);
        switch (target->kind()) {
            case Kind::push_button:
            case Kind::check_box:
                // The button is only armed here; the click comes in release_at(), if the pointer
                // is still over it then.
                armed_ = target;
                armed_inside_ = true;
                invalidate(*target);
                break;
            case Kind::combo_box:
                open_list_of(*target);
                break;
            default:
                raise(*target, Event::pressed);
                break;
        }
    });
}

void Window::release_at(Point p) {
    dispatch([&] {
        Control* armed = armed_;
        if (!armed) return;
        // Disarmed before the click, so the handler finds the button no longer held. The target is
        // looked up afresh: dragging off the button, or the button being hidden or disabled
        // meanwhile, cancels the click.
        armed_ = nullptr;
        armed_inside_ = false;
        invalidate(*armed);
        if (target_at(p) == armed) click(*armed);
    });
}

void Window::move(Point p) {
    dispatch([&] {
        Control* target = target_at(p);
        if (armed_) {
            // An armed button follows the pointer out and back in, and is repainted only when that
            // changes.
            const bool inside = target == armed_;
            if (inside != armed_inside_) {
                armed_inside_ = inside;
                invalidate(*armed_);
            }
        }
        if (target &&
            (target->kind() == Kind::picture_box || target->kind() == Kind::transparent_label)) {
            raise(*target, Event::moved);
        }
    });
    // Looked up again, since a handler may have moved or hidden what was under the pointer.
    set_hovered(target_at(p));
}

// Needs an open list. The highlight stops at both ends: with 4 items, down from row 3 stays at 3.
// With nothing highlighted (-1), either arrow goes to row 0; in an empty list it remains -1.
void Window::list_key(Key k) {
    const int count = static_cast<int>(open_list_->items().size());
    switch (k) {
        case Key::escape:
        case Key::tab:
        case Key::backtab:
            close_list();
            break;
        case Key::up:
            highlight_item(std::max(0, list_highlight_ - 1));
            break;
        case Key::down:
            highlight_item(std::min(count - 1, list_highlight_ + 1));
            break;
        case Key::space:
        case Key::enter:
            if (list_highlight_ >= 0) {
                choose(list_highlight_);
            } else {
                close_list();
            }
            break;
    }
}

void Window::key(Key k, bool repeated) {
    // A held key repeats movement, never a click, a pick or a close.
    if (repeated && (k == Key::space || k == Key::enter || k == Key::escape)) return;
    // Esc and Enter only close or do nothing here: they do not show where the focus is.
    if (k != Key::escape && k != Key::enter && !keyboard_used_) {
        keyboard_used_ = true;
        if (focus_) invalidate(*focus_);
    }
    dispatch([&] {
        if (open_list_) {
            // The open list takes every key; the view forwards them here from its popup.
            list_key(k);
            return;
        }
        switch (k) {
            case Key::tab:
            case Key::backtab:
                move_focus(k == Key::backtab);
                return;
            case Key::escape:
                if (services_) services_->request_close();
                return;
            case Key::enter:
                return;
            case Key::space:
            case Key::up:
            case Key::down:
                break;
        }
        // The focused control may have been hidden or disabled since it got the focus; the key
        // then does nothing.
        if (!focus_ || !takes_focus(*focus_)) return;
        Control& f = *focus_;
        if (f.kind() == Kind::combo_box) {
            if (k == Key::space) {
                open_list_of(f);
                return;
            }
            // Arrow keys on a closed list pick the neighbouring item, as a user pick.
            const int count = static_cast<int>(f.items().size());
            // The ends do not wrap. With no current item (-1), down picks item 0 and up gives -2,
            // which is refused.
            const int next = f.current_item() + (k == Key::down ? 1 : -1);
            if (next < 0 || next >= count) return;
            f.set_current_item(next);
            raise(f, Event::item_selected);
            return;
        }
        if (k == Key::space && (f.kind() == Kind::push_button || f.kind() == Kind::check_box)) {
            click(f);
        }
    });
}

void Window::timer_fired(const Control& timer) {
    dispatch([&] {
        // The period is read when the tick arrives, so one that was still under way when the timer
        // was stopped raises nothing.
        if (timer.timer_period() > 0) raise(own(timer), Event::tick);
    });
}

void Window::advance_frame(const Control& box) {
    Control& c = own(box);
    if (!c.picture_ || !c.picture_->animated()) return;
    // After the last frame comes the first again: with 3 frames, 2 is followed by 0. The new frame
    // is decoded before the repaint is asked for, so it is there to be drawn.
    c.frame_ = (c.frame_ + 1) % c.picture_->frame_count();
    c.picture_->decode_through(c.frame_);
    invalidate(c);
}

// The window holds its controls as changeable objects, so dropping const is allowed for them; a
// control of another window is refused.
Control& Window::own(const Control& control) const {
    if (&control.window_ != this) throw std::logic_error("control of another window");
    return const_cast<Control&>(control);
}

void Window::invalidate(const Control& control) {
    if (!view_ || control.kind() == Kind::timer) return;
    // Only the ancestors are tested. A control that has just been hidden must still have its place
    // repainted, or it would stay on the screen.
    for (const Control* p = control.parent(); p; p = p->parent()) {
        if (!p->visible()) return;
    }
    const Rect r = clipped_rect(control);
    if (!r.empty()) view_->invalidate(r);
    // Whatever a reader is told of a control shows in it: each change that repaints one
    // may be news, and so may a change of a control that shows nowhere (it was hidden).
    view_->reader_view_changed();
}

void Window::timer_period_changed(Control& timer, int old_period) {
    if (!services_) return;
    if (timer.timer_period() == 0) {
        services_->stop_timer(timer);
    } else if (timer.timer_period() != old_period) {
        services_->start_timer(timer, timer.timer_period(), [this, &timer] { timer_fired(timer); });
    }
}

void Window::visibility_changed(Control& control) {
    // Showing or hiding a container changes what shows inside it, so all its descendants are gone
    // through.
    sync_pictures(control);
    // Within an event the view hears once, at its end; a write from outside any event
    // (a test's, say) is told at once.
    if (!running_) event_done();
}

void Window::picture_written(Control& box) {
    // sync_picture() notes a change only when a box starts or stops being decoded; a write to a
    // shown box is noted here in any case.
    if (shown(box)) pictures_changed_ = true;
    sync_picture(box);
    if (!running_) event_done();
}

void Window::sync_pictures(Control& control) {
    sync_picture(control);
    for (Control* child : control.children_) sync_pictures(*child);
}

void Window::sync_picture(Control& box) {
    // Decoded while it shows in a created window; the definition's pictures of a panel
    // that never shows are never decoded, and a hidden box holds only its file.
    const bool wanted =
        was_created_ && box.kind() == Kind::picture_box && !box.picture_file_.empty() && shown(box);
    // decoded_ records that decoding was tried, not that it worked: a file that fails is not tried
    // again on every call while the box shows.
    if (wanted == box.decoded_) return;
    if (wanted) {
        Decoded<Picture> decoded = decode_picture_checked(box.picture_file_);
        box.picture_error_ = decoded.error;
        box.picture_error_message_ = std::move(decoded.message);
        if (!decoded.value.empty()) {
            box.picture_ = std::make_shared<Picture>(std::move(decoded.value));
        }
    } else {
        box.picture_.reset();
        // A box that shows again later starts from its first frame.
        box.frame_ = 0;
    }
    box.decoded_ = wanted;
    pictures_changed_ = true;
}

}  // namespace ui
