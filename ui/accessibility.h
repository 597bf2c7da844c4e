// What a screen reader is shown of a window, decided once for every backend: which
// controls it finds (those the paint order leaves some part of uncovered), in what order
// it reads them, what each is (role, name, description, value, states) and what it offers
// to do, and the doing of it, which goes through the pointer rule as a click would.
// A backend maps these values to its toolkit's roles, states and events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/geometry.h"
#include "ui/window.h"

namespace ui {

// The states a screen reader is told of; each one a flag, so that a change can be told as
// the set of flags that differ.
struct AccessibleStates {
    bool disabled = false;
    bool focusable = false;
    bool focused = false;  // holds the focus while the window holds the keyboard focus
    bool pressed = false;  // a push button held down with the pointer over it
    bool checkable = false;
    bool checked = false;
    bool expandable = false;
    bool expanded = false;  // a list that is open
    bool collapsed = false;
    bool has_popup = false;
    bool invisible = false;  // not exposed
    bool offscreen = false;  // not exposed

    friend bool operator==(const AccessibleStates&, const AccessibleStates&) = default;
    bool any() const { return !(*this == AccessibleStates{}); }
};

// The flags that differ between two sets of states.
AccessibleStates differing(const AccessibleStates& a, const AccessibleStates& b);

enum class AccessibleAction {
    press,       // a push button, or a label or picture that answers a press
    toggle,      // a check box
    open_list,   // a combo box's drop-down list, while it is closed
    close_list,  // the same list, while it is open: closed with the current item kept
};

// One item of a list as a screen reader is shown it.
struct AccessibleItem {
    std::string name;
    bool selected = false;  // the list's current item
    bool enabled = false;   // it may be picked now
    bool shown = false;     // its row shows: the list is open

    friend bool operator==(const AccessibleItem&, const AccessibleItem&) = default;
};

// One control as a screen reader is shown it.
struct AccessibleInfo {
    const Control* control = nullptr;
    bool exposed = false;
    Role role = Role::none;
    std::string name;         // a list's current item; else the caption, else the given name
    std::string description;  // often empty
    std::string value;        // a list's current item; empty for the others
    AccessibleStates states;
    std::vector<AccessibleAction> actions;  // what it offers now: none while disabled
    // What it is made to do, whether or not it can now: the patterns or interfaces a
    // reader finds on it (a disabled button can still be invoked, and answers that it is
    // not enabled).
    std::vector<AccessibleAction> abilities;
    std::vector<AccessibleItem> items;  // a list's items, in order
    Rect place;                         // the clipped place in client coordinates
    bool live = false;                  // a change of its name is announced as it comes

    friend bool operator==(const AccessibleInfo&, const AccessibleInfo&) = default;
};

// Whether a screen reader is told of the control at all.
bool speaks(const Control& c);

// Whether a screen reader finds `c` now: it speaks, shows, has a non-empty place inside
// its containers and the client area, and some part of that place is not covered by the
// opaque (`fills_its_place`) shown controls above it, whichever of them cover which part.
bool exposed(const Window& window, const Control& c);

// The exposed controls in reading order: sorted by the centre's height, a control whose
// centre lies within the height of a line's first control reads on that line, and each
// line reads left to right; so they read as they look, whichever panel holds them.
std::vector<const Control*> exposed_controls(const Window& window);

// The exposed control a reader finds at a point of the client area: the one the pointer
// rule gives the point to, if it is exposed; else the smallest exposed control there (a
// covered control may take the pointer but is not found). Null where there is none.
const Control* accessible_at(const Window& window, const std::vector<const Control*>& exposed,
                             Point p);

// The caption with runs of white space as one space and none at either end.
std::string simplified(std::string_view text);

AccessibleInfo describe(const Window& window, const Control& c);

// Performs the action as a press and release of the left button at the centre of the
// control's clipped place would: only if the control offers it now, is exposed, the
// pointer rule gives that point to it and no handler is running; closing a list closes
// it as Esc would. Whether it was performed.
bool perform(Window& window, const Control& c, AccessibleAction action);

// Picks the item of a list as a reader selects it: opens the list as `perform` does, unless
// it is open, and picks the item there as a press on its row would. Only if the list offers
// to open, is exposed, has that item and no handler is running. Whether it was picked.
bool pick(Window& window, const Control& combo, int item);

// What a screen reader was last told of a window.
struct AccessibleSnapshot {
    std::vector<const Control*> order;     // the exposed controls, in reading order
    std::vector<AccessibleInfo> controls;  // every control that speaks, in creation order
};

AccessibleSnapshot snapshot(const Window& window);

// What the snapshot tells of `c`; null for a control that does not speak.
const AccessibleInfo* info_in(const AccessibleSnapshot& s, const Control& c);

// The exposed control that holds the focus in the snapshot; null for none.
const Control* focused_in(const AccessibleSnapshot& s);

// The number by which a backend names a control to a screen reader: its place in the
// window's creation order. -1 for a control of another window.
int index_of(const Window& window, const Control& c);
// The control a backend names by that number; null for a number no control has.
const Control* control_of(const Window& window, int index);

// One piece of news for a screen reader.
struct AccessibleChange {
    enum class What {
        shown,   // the control became exposed
        hidden,  // it is exposed no longer
        name,    // an exposed control's name changed
        value,   // an exposed control's value changed (the list's current item)
        states,  // some of an exposed control's states changed: `states` says which
        focus,   // an exposed control gained the focus
        order,   // the exposed controls or their reading order changed (no control)
    };
    What what = What::order;
    const Control* control = nullptr;
    AccessibleStates states;

    friend bool operator==(const AccessibleChange&, const AccessibleChange&) = default;
};

// The news that takes a screen reader from `before` to `now`, control by control in
// creation order, the order last: a control newly shown is told as shown (it is read with
// what it is now), one still exposed its value, name and states where they changed, any
// exposed one the focus it gained; a hidden control is told nothing more.
std::vector<AccessibleChange> changes(const AccessibleSnapshot& before,
                                      const AccessibleSnapshot& now);

}  // namespace ui
