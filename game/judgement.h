// The tile judgement: the player's answer, a press on the label of a hidden tile.
#pragma once

#include "ui/window.h"

namespace game {

// Handler of the left-mouse-pressed event of 文字i: reveals tile i and shows the verdict;
// once the verdict is right the board ignores presses until the next deal.
void judge_tile(ui::Window& w, int i);

}  // namespace game
