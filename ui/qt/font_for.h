// The Qt font for a control's font looks: a pixel height, weight, style and a list of faces
// that falls back to installed ones, so CJK text never shows as empty boxes.
#pragma once

#include <QFont>

#include "ui/control.h"

namespace ui::qt {

// Character height of the default dialog font, in pixels.
inline constexpr int default_pixel_height = 12;

QFont font_for(const Font& font);

}  // namespace ui::qt
