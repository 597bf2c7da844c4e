// The canvas's accessible interface and the news it sends.
#include "ui/qt/accessible_canvas.h"

#include <QMetaObject>

#include "ui/qt/accessible_control.h"
#include "ui/qt/accessible_exposure.h"
#include "ui/qt/accessible_names.h"
#include "ui/qt/canvas.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {
namespace {

QAccessibleInterface* make_interface(const QString&, QObject* object) {
    if (auto* canvas = dynamic_cast<Canvas*>(object)) {
        return new AccessibleCanvas(*canvas, canvas->model());
    }
    return nullptr;
}

void send(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(make_interface);
        return true;
    }();
    (void)installed;
}

void announce_changes(Canvas& canvas) {
    if (!QAccessible::isActive()) return;
    auto* iface = dynamic_cast<AccessibleCanvas*>(QAccessible::queryAccessibleInterface(&canvas));
    if (iface) iface->model_changed();
}

AccessibleCanvas::AccessibleCanvas(Canvas& canvas, Window& window)
    : QAccessibleWidget(&canvas, QAccessible::Client), window_(window) {
    for (const Control& c : window_.controls()) {
        if (speaks(c)) told_[&c] = tell(c);
    }
}

AccessibleCanvas::~AccessibleCanvas() {
    for (const auto& [control, id] : interfaces_) QAccessible::deleteAccessibleInterface(id);
}

int AccessibleCanvas::childCount() const {
    return static_cast<int>(exposed_controls(window_).size());
}

QAccessibleInterface* AccessibleCanvas::child(int index) const {
    const auto shown = exposed_controls(window_);
    if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
    return interface_of(*shown[static_cast<std::size_t>(index)]);
}

int AccessibleCanvas::indexOfChild(const QAccessibleInterface* child) const {
    const auto shown = exposed_controls(window_);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto it = interfaces_.find(shown[i]);
        if (it != interfaces_.end() && QAccessible::accessibleInterface(it->second) == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QAccessibleInterface* AccessibleCanvas::childAt(int x, int y) const {
    const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
    // The control the pointer would reach, if it is one the reader knows; otherwise the
    // smallest exposed control there (a covered control takes the pointer but is unseen).
    const Control* hit = window_.control_at({p.x(), p.y()});
    const Control* best = nullptr;
    for (const Control* c : exposed_controls(window_)) {
        const Rect r = window_.clipped_rect(*c);
        if (!r.contains({p.x(), p.y()})) continue;
        if (c == hit) return interface_of(*c);
        if (!best || r.width * r.height <
                         window_.clipped_rect(*best).width * window_.clipped_rect(*best).height) {
            best = c;
        }
    }
    return best ? interface_of(*best) : nullptr;
}

QAccessibleInterface* AccessibleCanvas::focusChild() const {
    const Control* focus = window_.focus();
    if (!focus || !widget()->hasFocus() || !exposed(window_, *focus)) return nullptr;
    return interface_of(*focus);
}

QAccessibleInterface* AccessibleCanvas::interface_of(const Control& c) const {
    const auto it = interfaces_.find(&c);
    if (it != interfaces_.end()) return QAccessible::accessibleInterface(it->second);
    auto* iface = new AccessibleControl(window_, *widget(), c);
    interfaces_.emplace(&c, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void AccessibleCanvas::model_changed() {
    if (queued_) return;
    queued_ = true;
    // The interface is looked up again when the call comes: Qt may have replaced it.
    QWidget* canvas = widget();
    QMetaObject::invokeMethod(
        canvas,
        [canvas] {
            auto* iface =
                dynamic_cast<AccessibleCanvas*>(QAccessible::queryAccessibleInterface(canvas));
            if (!iface) return;
            iface->queued_ = false;
            iface->send_changes();
        },
        Qt::QueuedConnection);
}

AccessibleCanvas::Told AccessibleCanvas::tell(const Control& c) const {
    Told t;
    t.exposed = exposed(window_, c);
    t.name = spoken_name(c);
    t.disabled = !window_.enabled(c);
    t.checked = c.checked();
    t.focused = window_.focus() == &c && widget()->hasFocus();
    t.pressed = window_.armed() == &c && window_.armed_inside();
    t.expanded = window_.open_list() == &c;
    return t;
}

void AccessibleCanvas::send_changes() {
    bool children_changed = false;
    for (const Control& c : window_.controls()) {
        const auto it = told_.find(&c);
        if (it == told_.end()) continue;
        const Told now = tell(c);
        const Told before = it->second;
        it->second = now;
        if (now.exposed != before.exposed) {
            children_changed = true;
            send(QAccessibleEvent(interface_of(c),
                                  now.exposed ? QAccessible::ObjectShow : QAccessible::ObjectHide));
        }
        if (!now.exposed) continue;
        QAccessibleInterface* iface = interface_of(c);
        if (now.name != before.name) {
            if (c.kind() == Kind::combo_box) {
                send(QAccessibleValueChangeEvent(iface, now.name));
            }
            send(QAccessibleEvent(iface, QAccessible::NameChanged));
        }
        QAccessible::State changed;
        changed.disabled = now.disabled != before.disabled;
        changed.checked = now.checked != before.checked && c.kind() == Kind::check_box;
        changed.pressed = now.pressed != before.pressed;
        changed.expanded = now.expanded != before.expanded;
        changed.collapsed = changed.expanded;
        changed.focused = now.focused != before.focused;
        if (changed.disabled || changed.checked || changed.pressed || changed.expanded ||
            changed.focused) {
            send(QAccessibleStateChangeEvent(iface, changed));
        }
        if (now.focused && !before.focused) send(QAccessibleEvent(iface, QAccessible::Focus));
    }
    if (children_changed) send(QAccessibleEvent(this, QAccessible::ObjectReorder));
}

}  // namespace ui::qt
