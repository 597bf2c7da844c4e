// The pointer rule, focus, keyboard and event dispatch of a window.
#include "ui/window.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Window::Window(std::string title, int client_width, int client_height)
    : title_(std::move(title)), client_width_(client_width), client_height_(client_height) {}

Control& Window::add(Kind kind, std::string name, Control* parent, Rect place) {
    if (!name.empty() && by_name_.contains(name)) throw std::logic_error("duplicate control");
    Control& c = controls_.emplace_back(*this, kind, std::move(name), parent, place);
    if (!c.name().empty()) by_name_.emplace(std::string_view(c.name()), &c);
    (parent ? parent->children_ : top_level_).push_back(&c);
    return c;
}

void Window::bind(Control& control, Event event, std::function<void()> handler) {
    handlers_[&control][static_cast<std::size_t>(event)] = std::move(handler);
}

void Window::create() {
    if (was_created_ || creating_) return;
    creating_ = true;
    if (created_) created_();
    creating_ = false;
    was_created_ = true;
    // What shows has been decided only now: pictures to animate are known.
    if (platform_) platform_->pictures_changed();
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

Rect Window::client_rect(const Control& control) const {
    Rect r = control.rect();
    for (const Control* p = control.parent(); p; p = p->parent()) {
        r = r.translated({p->left(), p->top()});
    }
    return r;
}

Rect Window::clipped_rect(const Control& control) const {
    Rect r = client_rect(control);
    for (const Control* p = control.parent(); p; p = p->parent()) {
        r = r.intersected(client_rect(*p));
    }
    return r.intersected({0, 0, client_width_, client_height_});
}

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
    return it != handlers_.end() && static_cast<bool>(it->second[static_cast<std::size_t>(event)]);
}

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

void Window::raise(Control& control, Event event) {
    const auto it = handlers_.find(&control);
    if (it == handlers_.end()) return;
    // A copy: the handler may rebind, and must not be destroyed while it runs.
    const auto handler = it->second[static_cast<std::size_t>(event)];
    if (handler) handler();
}

void Window::click(Control& control) {
    if (control.kind() == Kind::check_box) control.set_checked(!control.checked());
    raise(control, Event::clicked);
}

bool Window::takes_focus(const Control& control) const {
    return control.looks.tab_stop && shown(control) && enabled(control);
}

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
    if (at == n) at = backwards ? 0 : n - 1;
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
    invalidate(combo);
    if (platform_) platform_->list_opened(combo);
}

void Window::close_list() {
    if (!open_list_) return;
    Control* combo = open_list_;
    open_list_ = nullptr;
    list_highlight_ = -1;
    invalidate(*combo);
    if (platform_) platform_->list_closed();
}

void Window::choose_item(int index) {
    Control* combo = open_list_;
    if (!combo) return;
    close_list();
    if (index < 0 || index >= static_cast<int>(combo->items().size())) return;
    combo->set_current_item(index);
    raise(*combo, Event::item_selected);
}

void Window::press(Point p) {
    if (open_list_) {
        // A press outside the open list closes it and goes no further.
        close_list();
        return;
    }
    Control* target = control_at(p);
    if (!target) return;
    if (takes_focus(*target)) set_focus(target);
    switch (target->kind()) {
        case Kind::push_button:
        case Kind::check_box:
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
}

void Window::release(Point p) {
    Control* armed = armed_;
    if (!armed) return;
    armed_ = nullptr;
    armed_inside_ = false;
    invalidate(*armed);
    if (control_at(p) == armed) click(*armed);
}

void Window::move(Point p) {
    Control* target = control_at(p);
    if (armed_) {
        const bool inside = target == armed_;
        if (inside != armed_inside_) {
            armed_inside_ = inside;
            invalidate(*armed_);
        }
    }
    if (target && (target->kind() == Kind::picture_box ||
                   target->kind() == Kind::transparent_label)) {
        raise(*target, Event::moved);
    }
}

void Window::key(Key k) {
    if (open_list_) {
        const int count = static_cast<int>(open_list_->items().size());
        switch (k) {
            case Key::escape:
            case Key::tab:
            case Key::backtab:
                close_list();
                break;
            case Key::up:
                list_highlight_ = std::max(0, list_highlight_ - 1);
                break;
            case Key::down:
                list_highlight_ = std::min(count - 1, list_highlight_ + 1);
                break;
            case Key::space:
            case Key::enter:
                choose_item(list_highlight_);
                break;
        }
        return;
    }
    switch (k) {
        case Key::tab:
        case Key::backtab:
            move_focus(k == Key::backtab);
            return;
        case Key::escape:
            if (platform_) platform_->request_close();
            return;
        case Key::enter:
            return;
        case Key::space:
        case Key::up:
        case Key::down:
            break;
    }
    if (!focus_ || !takes_focus(*focus_)) return;
    Control& f = *focus_;
    if (f.kind() == Kind::combo_box) {
        if (k == Key::space) {
            open_list_of(f);
            return;
        }
        // Arrow keys on a closed list pick the neighbouring item, as a user pick.
        const int count = static_cast<int>(f.items().size());
        const int next = f.current_item() + (k == Key::down ? 1 : -1);
        if (next < 0 || next >= count) return;
        f.set_current_item(next);
        raise(f, Event::item_selected);
        return;
    }
    if (k == Key::space && (f.kind() == Kind::push_button || f.kind() == Kind::check_box)) {
        click(f);
    }
}

void Window::timer_fired(Control& timer) {
    if (timer.timer_period() > 0) raise(timer, Event::tick);
}

void Window::invalidate(const Control& control) {
    if (!platform_ || control.kind() == Kind::timer) return;
    for (const Control* p = control.parent(); p; p = p->parent()) {
        if (!p->visible()) return;
    }
    const Rect r = clipped_rect(control);
    if (!r.empty()) platform_->invalidate(r);
}

void Window::timer_period_changed(Control& timer, int old_period) {
    if (!platform_) return;
    if (timer.timer_period() == 0) {
        platform_->stop_timer(timer);
    } else if (timer.timer_period() != old_period) {
        platform_->start_timer(timer, timer.timer_period());
    }
}

void Window::picture_changed(const Control&) {
    if (platform_) platform_->pictures_changed();
}

}  // namespace ui
