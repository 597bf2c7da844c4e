// What the page shows a screen reader, made from the model's accessibility without the
// page: the controls it mirrors as elements, and the texts of the question's buttons.
#pragma once

#include <string>

#include "ui/text.h"
#include "ui/window.h"

namespace ui::web {

// The screen reader's view of a window as page.js's mirror() reads it: a JSON list with,
// for each exposed control in reading order,
//   [id, role, name, description, value, states, left, top, width, height, actions, items]
// where id is the control's index in creation order, role the model's role as a number,
// states an object of the states that are set (and "live" for a control whose name
// is news to announce), the place the clipped place in client
// pixels, actions the numbers of the actions it offers now, and items a list's items as
// [name, selected, enabled, shown] with 1 or 0 for each flag (empty for the others).
std::string mirror_json(const Window& window);

// A text as JSON: quoted, with quotes, backslashes and control characters escaped.
std::string json_string(std::string_view text);

// A button's text without its "&" accelerator marks ("&&" stays one "&").
Text without_accelerator(const Text& text);

}  // namespace ui::web
