// Qt's view of one control: the model's description translated.
#include "ui/qt/accessible_control.h"

#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include "ui/qt/canvas.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {

// Answers Qt's accessibility queries for one control and for the items of its list, mostly by
// asking the model for a fresh description and translating it into Qt's terms. A control makes its
// item interfaces on demand, keeps their ids and deletes them with itself, while an item refers
// back to its list and finds its entry by index. Actions travel the other way: a name from Qt is
// matched against what the description offers at that moment, then posted through the canvas's
// event queue to the model.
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

// QAccessible::State starts with its flags clear, so one that is not copied here, such as
// selected, stays false.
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

// These names also serve as keys: doAction() compares the name it is given with this function's
// result, so it and actionNames() must both translate through here.
QString qt_action_name(AccessibleAction action) {
    switch (action) {
        case AccessibleAction::press:
            return QAccessibleActionInterface::pressAction();
        case AccessibleAction::toggle:
            return QAccessibleActionInterface::toggleAction();
        case AccessibleAction::open_list:
            return QAccessibleActionInterface::showMenuAction();
        case AccessibleAction::close_list:
            // As Qt's own combo boxes do: the one action opens the list and closes it.
            return QAccessibleActionInterface::showMenuAction();
    }
    return {};
}

AccessibleControl::AccessibleControl(Window& window, Canvas& canvas, const Control& control)
    : AccessibleModelPart(window, canvas), control_(control) {}

AccessibleControl::~AccessibleControl() {
    // Qt's cache owns the registered items, and deleting by id removes and destroys them. They
    // hold a reference to this list, so they must not outlive it.
    for (const QAccessible::Id id : items_) QAccessible::deleteAccessibleInterface(id);
}

int AccessibleControl::childCount() const {
    // Counted from a fresh description, so the number follows the model. After a list shrinks,
    // items_ can be longer than this count.
    return static_cast<int>(describe(window_, control_).items.size());
}

QAccessibleInterface* AccessibleControl::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // Filled in order, without gaps, so that a position in items_ is also the item's index: asking
    // for child 3 first makes items 0 to 3.
    while (static_cast<int>(items_.size()) <= index) {
        // The cast is needed because this method is const, while the item's parent() has to hand
        // out a non-const pointer to the list.
        auto* item = new AccessibleListItem(window_, canvas_, const_cast<AccessibleControl&>(*this),
                                            static_cast<int>(items_.size()));
        items_.push_back(QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(items_[static_cast<std::size_t>(index)]);
}

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const {
    // Searches the interfaces made so far and creates none. If item 4 was made and the list now
    // has 3 items, its interface is still found here, but 4 < 3 fails and the answer is -1.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (QAccessible::accessibleInterface(items_[i]) == child) {
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
        }
    }
    return -1;
}

QWindow* AccessibleModelPart::window() const {
    // The canvas is normally a child widget without a native window, so the handle comes from its
    // top-level widget; it is null until that window has been created.
    return canvas_.window()->windowHandle();
}

void* AccessibleModelPart::interface_cast(QAccessible::InterfaceType type) {
    // With two base classes the action interface lies at its own address inside the object. The
    // caller casts the void pointer straight back to that type, so the conversion must happen
    // here.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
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
    // A control clipped away entirely reports a null rectangle rather than an empty one at some
    // screen position.
    if (r.isEmpty()) return {};
    return {canvas_.mapToGlobal(r.topLeft()), r.size()};
}

QAccessible::Role AccessibleControl::role() const {
    return qt_role(control_.looks.accessible.role);
}

QAccessible::State AccessibleControl::state() const {
    return qt_states(describe(window_, control_).states);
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
        // Opening and closing a list share one name, so the action the description currently
        // offers decides which of them runs. A name no longer offered matches nothing and is
        // ignored.
        if (qt_action_name(a) != name) continue;
        // The action returns at once; the model performs it once the event loop is free,
        // as a click of the mouse would come, and not at all while a handler runs then.
        Window* window = &window_;
        // The lambda captures the model's objects and not this interface, which may be deleted
        // before the call runs. With the canvas as context, Qt drops a pending call if the canvas
        // is destroyed first.
        const Control* control = &control_;
        QMetaObject::invokeMethod(
            &canvas_, [window, control, a] { perform(*window, *control, a); },
            Qt::QueuedConnection);
        return;
    }
}

// --- An item of a list -----------------------------------------------------------------

AccessibleListItem::AccessibleListItem(Window& window, Canvas& canvas, AccessibleControl& list,
                                       int item)
    : AccessibleModelPart(window, canvas), list_(list), item_(item) {}

// The result points into `info`, which is why the caller supplies it: it must stay alive and
// unchanged for as long as the item is used.
const AccessibleItem* AccessibleListItem::described(AccessibleInfo& info) const {
    info = describe(window_, list_.control());
    // The index is fixed when the interface is made, but the list can shrink: item 5 of a list
    // that now has 5 items gives null.
    if (item_ >= static_cast<int>(info.items.size())) return nullptr;
    return &info.items[static_cast<std::size_t>(item_)];
}

QString AccessibleListItem::text(QAccessible::Text t) const {
    AccessibleInfo info;
    const AccessibleItem* item = described(info);
    if (!item || t != QAccessible::Name) return {};
    return QString::fromStdString(item->name);
}

QRect AccessibleListItem::rect() const {
    // One popup serves whichever list is open, so without this test an item could report the row
    // of another list.
    if (window_.open_list() != &list_.control()) return {};
    return canvas_.popup().row_on_screen(item_);
}

QAccessible::State AccessibleListItem::state() const {
    AccessibleInfo info;
    const AccessibleItem* item = described(info);
    QAccessible::State s;
    if (!item) {
        // An item the list no longer has is marked invalid, with its other flags left clear.
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.selected = item->selected;
    s.disabled = !item->enabled;
    // A row that does not show still counts as selectable, and its press stays on offer, since
    // actionNames() looks at `enabled` alone.
    s.invisible = !item->shown;
    s.offscreen = !item->shown;
    return s;
}

QStringList AccessibleListItem::actionNames() const {
    AccessibleInfo info;
    const AccessibleItem* item = described(info);
    if (!item || !item->enabled) return {};
    return {QAccessibleActionInterface::pressAction()};
}

void AccessibleListItem::doAction(const QString& name) {
    // Asking actionNames() makes a vanished or disabled item refuse the press.
    if (!actionNames().contains(name)) return;
    // As a list's own action: it runs once the event loop is free, and not at all while
    // a handler runs then.
    Window* window = &window_;
    const Control* list = &list_.control();
    const int item = item_;
    QMetaObject::invokeMethod(
        &canvas_, [window, list, item] { pick(*window, *list, item); }, Qt::QueuedConnection);
}

}  // namespace ui::qt
