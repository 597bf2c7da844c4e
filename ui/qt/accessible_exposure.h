// Which controls assistive technology is told about, and in what order: the shown controls
// that have something to say and that no opaque control covers, read line by line.
#pragma once

#include <vector>

#include "ui/window.h"

namespace ui::qt {

// Whether a screen reader should find `c` now: shown, speaking, on the client area and
// not wholly beneath an opaque control (a panel, a label or a picture box) above it.
bool exposed(const Window& window, const Control& c);

// The exposed controls in reading order: lines from the top, each left to right, as they
// look on the screen whichever panel holds them.
std::vector<const Control*> exposed_controls(const Window& window);

}  // namespace ui::qt
