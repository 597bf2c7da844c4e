// The turn controller: the press of 开始, a Start press or an Answer press by its caption.
#pragma once

#include "ui/image/image.h"
#include "ui/runtime.h"

namespace game {

// Handler of the clicked event of 开始. `group` is the picture group the tiles show.
void press_start(ui::Runtime& rt, ui::ByteSpan group);

}  // namespace game
