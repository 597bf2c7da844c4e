// Roles, states, names and actions of the model's controls.
#include "ui/qt/accessible_control.h"

#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include "ui/qt/accessible_exposure.h"
#include "ui/qt/accessible_names.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {

AccessibleControl::AccessibleControl(Window& window, QWidget& canvas, const Control& control)
    : window_(window), canvas_(canvas), control_(control) {}

QWindow* AccessibleControl::window() const {
    return canvas_.window()->windowHandle();
}

QAccessibleInterface* AccessibleControl::parent() const {
    return QAccessible::queryAccessibleInterface(&canvas_);
}

QString AccessibleControl::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            return spoken_name(control_);
        case QAccessible::Description:
            return spoken_description(control_);
        case QAccessible::Value:
            return control_.kind() == Kind::combo_box ? spoken_name(control_) : QString();
        default:
            return {};
    }
}

QRect AccessibleControl::rect() const {
    const QRect r = to_qrect(window_.clipped_rect(control_));
    if (r.isEmpty()) return {};
    return {canvas_.mapToGlobal(r.topLeft()), r.size()};
}

QAccessible::Role AccessibleControl::role() const {
    switch (control_.looks.accessible.role) {
        case Role::button:
            return QAccessible::Button;
        case Role::check_box:
            return QAccessible::CheckBox;
        case Role::combo_box:
            return QAccessible::ComboBox;
        case Role::static_text:
            return QAccessible::StaticText;
        case Role::graphic:
            return QAccessible::Graphic;
        case Role::none:
            break;
    }
    return QAccessible::NoRole;
}

QAccessible::State AccessibleControl::state() const {
    QAccessible::State s;
    if (!exposed(window_, control_)) {
        s.invisible = true;
        s.offscreen = true;
    }
    s.disabled = !window_.enabled(control_);
    s.focusable = control_.looks.tab_stop;
    s.focused = window_.focus() == &control_ && canvas_.hasFocus();
    switch (control_.kind()) {
        case Kind::push_button:
            s.pressed = window_.armed() == &control_ && window_.armed_inside();
            break;
        case Kind::check_box:
            s.checkable = true;
            s.checked = control_.checked();
            break;
        case Kind::combo_box:
            s.hasPopup = true;
            s.expandable = true;
            s.expanded = window_.open_list() == &control_;
            s.collapsed = !s.expanded;
            break;
        default:
            break;
    }
    return s;
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleControl::actionNames() const {
    if (!window_.enabled(control_)) return {};
    switch (control_.kind()) {
        case Kind::push_button:
            return {pressAction()};
        case Kind::check_box:
            return {toggleAction()};
        case Kind::combo_box:
            return {showMenuAction()};
        case Kind::label:
        case Kind::picture_box:
            if (window_.has_handler(control_, Event::pressed)) return {pressAction()};
            return {};
        default:
            return {};
    }
}

void AccessibleControl::doAction(const QString& name) {
    if (!actionNames().contains(name)) return;
    // The action returns at once; its click runs once the event loop is free, as a click
    // of the mouse would. While a handler runs (the question is open) the window drops it.
    Window* window = &window_;
    const Control* control = &control_;
    QMetaObject::invokeMethod(
        &canvas_, [window, control] { click_centre(*window, *control); }, Qt::QueuedConnection);
}

void AccessibleControl::click_centre(Window& window, const Control& control) {
    if (!exposed(window, control)) return;
    const Rect r = window.clipped_rect(control);
    const Point centre{r.left + r.width / 2, r.top + r.height / 2};
    if (window.control_at(centre) != &control) return;
    window.press(centre);
    window.release(centre);
}

}  // namespace ui::qt
