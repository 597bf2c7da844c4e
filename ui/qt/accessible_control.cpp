// Qt's view of one control: the model's description translated.
#include "ui/qt/accessible_control.h"

#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include "ui/qt/qt_convert.h"

namespace ui::qt {

QAccessible::Role qt_role(Role role) {
    switch (role) {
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

QAccessible::State qt_states(const AccessibleStates& states) {
    QAccessible::State s;
    s.disabled = states.disabled;
    s.focusable = states.focusable;
    s.focused = states.focused;
    s.pressed = states.pressed;
    s.checkable = states.checkable;
    s.checked = states.checked;
    s.expandable = states.expandable;
    s.expanded = states.expanded;
    s.collapsed = states.collapsed;
    s.hasPopup = states.has_popup;
    s.invisible = states.invisible;
    s.offscreen = states.offscreen;
    return s;
}

QString qt_action_name(AccessibleAction action) {
    switch (action) {
        case AccessibleAction::press:
            return QAccessibleActionInterface::pressAction();
        case AccessibleAction::toggle:
            return QAccessibleActionInterface::toggleAction();
        case AccessibleAction::open_list:
            return QAccessibleActionInterface::showMenuAction();
    }
    return {};
}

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
            return QString::fromStdString(describe(window_, control_).name);
        case QAccessible::Description:
            return QString::fromStdString(describe(window_, control_).description);
        case QAccessible::Value:
            return QString::fromStdString(describe(window_, control_).value);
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
    return qt_role(control_.looks.accessible.role);
}

QAccessible::State AccessibleControl::state() const {
    return qt_states(describe(window_, control_).states);
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleControl::actionNames() const {
    QStringList names;
    for (const AccessibleAction a : describe(window_, control_).actions) {
        names.push_back(qt_action_name(a));
    }
    return names;
}

void AccessibleControl::doAction(const QString& name) {
    for (const AccessibleAction a : describe(window_, control_).actions) {
        if (qt_action_name(a) != name) continue;
        // The action returns at once; the model performs it once the event loop is free,
        // as a click of the mouse would come, and not at all while a handler runs then.
        Window* window = &window_;
        const Control* control = &control_;
        QMetaObject::invokeMethod(
            &canvas_, [window, control, a] { perform(*window, *control, a); },
            Qt::QueuedConnection);
        return;
    }
}

}  // namespace ui::qt
