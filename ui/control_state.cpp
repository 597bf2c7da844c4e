// The state a control is painted in.
#include "ui/control_state.h"

#include "ui/window.h"

namespace ui {

ControlState state_of(const Window& window, const Control& control) {
    ControlState s;
    s.enabled = window.enabled(control);
    s.pressed = window.armed() == &control && window.armed_inside();
    s.hot = s.enabled && window.hovered() == &control &&
            (!window.armed() || window.armed() == &control);
    s.focused = window.focused() && window.focus() == &control;
    s.open = window.open_list() == &control;
    // While its list is open the focus is in the list: the combo box shows no cue.
    s.focus_cue = s.focused && window.keyboard_used() && !s.open;
    s.checked = control.checked();
    if (control.kind() == Kind::combo_box) {
        const int current = control.current_item();
        if (current >= 0 && current < static_cast<int>(control.items().size())) {
            s.text = control.items()[static_cast<std::size_t>(current)];
        }
    } else {
        s.text = control.caption();
    }
    return s;
}

}  // namespace ui
