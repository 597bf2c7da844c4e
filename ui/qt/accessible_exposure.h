// Which controls assistive technology is told about, and in what order: the shown controls
// that have something to say and that no opaque control covers, read row by row.
#pragma once

#include <vector>

#include "ui/window.h"

namespace ui::qt {

// Whether a screen reader should find `c` now: shown, speaking, on the client area and
// not wholly beneath an opaque control (a panel, a label or a picture box) above it.
bool exposed(const Window& window, const Control& c);

// The exposed controls in reading order: container by container, and inside each the
// controls by rows, top to bottom, each row left to right.
std::vector<const Control*> exposed_controls(const Window& window);

}  // namespace ui::qt
