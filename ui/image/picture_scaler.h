// Scales pixels for the screen with good quality: straight 0xAARRGGBB in, premultiplied
// 0xAARRGGBB out, as GDI's alpha blend takes them. Shrinking averages the source pixels each
// target pixel covers (a tent filter as wide as the scale), enlarging interpolates
// linearly; colours are weighted by their alpha, so transparent pixels leave no fringe.
// The Windows program scales its pictures with it; the build scales the Windows icon.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ui {

// Writes source row y (0 at the top), width pixels, into `out`; false when it cannot.
using RowSource = std::function<bool(int y, std::span<std::uint32_t> out)>;

// Returns target_width × target_height premultiplied pixels of a width × height source read
// row by row, each row as often as target rows need it, so that no full-size copy of the
// source is made; empty for an empty source or target, or a row that cannot be read.
std::vector<std::uint32_t> scale_premultiplied(const RowSource& rows, int width, int height,
                                               int target_width, int target_height);

// The same from `source`, which holds width × height pixels, rows from the top; empty for
// an inconsistent source.
std::vector<std::uint32_t> scale_premultiplied(std::span<const std::uint32_t> source, int width,
                                               int height, int target_width, int target_height);

// The same with straight alpha out, as icons and pointers take their pixels.
std::vector<std::uint32_t> scale_straight(std::span<const std::uint32_t> source, int width,
                                          int height, int target_width, int target_height);

}  // namespace ui
