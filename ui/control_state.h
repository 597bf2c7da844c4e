// Everything a painter needs to know of a control's state, decided once for every backend:
// which native look it takes (enabled, pressed, hot, focused, open, checked), whether it
// shows the focus cue, and the text it shows.
#pragma once

#include "ui/text.h"

namespace ui {

class Control;
class Window;

struct ControlState {
    bool enabled = true;
    // Held down by the mouse with the pointer still over it.
    bool pressed = false;
    // Under the pointer, and no other control is held down.
    bool hot = false;
    // The window's focused control while the window holds the keyboard focus.
    bool focused = false;
    // Focused, the keyboard has been used, and no list of its own is open: the dotted
    // focus frame shows.
    bool focus_cue = false;
    // A combo box whose list is open.
    bool open = false;
    bool checked = false;
    // The caption, or a combo box's current item.
    Text text;

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

ControlState state_of(const Window& window, const Control& control);

}  // namespace ui
