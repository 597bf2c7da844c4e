// The Qt font for a control's font looks: a pixel height, weight, style and the faces the
// definition lists, tried in order, so CJK text never shows as empty boxes.
#pragma once

#include <QFont>

#include "ui/control.h"

namespace ui::qt {

QFont font_for(const Font& font);

}  // namespace ui::qt
