// Names of the tile controls and the board size chosen by the size list.
#pragma once

#include <optional>
#include <string>

namespace game {

inline constexpr int tile_count = 36;

// 图i, the picture box of tile i.
inline std::string picture_name(int i) { return "图" + std::to_string(i); }
// 文字i, the label of tile i.
inline std::string label_name(int i) { return "文字" + std::to_string(i); }

// The board size n for a current item of 组合框1: items 0..3 give 3..6; any other, none.
inline std::optional<int> board_size(int current_item) {
    if (current_item < 0 || current_item > 3) return std::nullopt;
    return current_item + 3;
}

}  // namespace game
