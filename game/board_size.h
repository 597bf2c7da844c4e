// The board size chosen by the size list.
#pragma once

#include <optional>

namespace game {

// The board size n for a current item of the size list: items 0..3 give 3..6; any other, none.
inline std::optional<int> board_size(int current_item) {
    if (current_item < 0 || current_item > 3) return std::nullopt;
    return current_item + 3;
}

}  // namespace game
