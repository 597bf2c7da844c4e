// The board: n x n tiles of 540 / n pixels from (15, 15) of the board panel, the size
// selection of the size list and the initial layout at start-up.
#pragma once

#include "ui/window.h"

namespace game {

inline constexpr int board_origin = 15;
inline constexpr int board_extent = 540;

// Places tiles 1..n² row-major and shows them; hides the others and writes nothing else
// of theirs.
void lay_out_board(ui::Window& w, int n);

// Handler of the list-item-selected event of the size list: lays the board out for the chosen
// size and resets it, so that a Start press comes next.
void select_size(ui::Window& w);

// Last step of the window-created handler: a 3 x 3 board and 36 empty tile captions.
void initial_layout(ui::Window& w);

}  // namespace game
