// Scales pixels for the screen with good quality: straight 0xAARRGGBB in, premultiplied
// 0xAARRGGBB out, as GDI's alpha blend takes them. Shrinking averages the source pixels each
// target pixel covers (a tent filter as wide as the scale), enlarging interpolates
// linearly; colours are weighted by their alpha, so transparent pixels leave no fringe.
// The Windows program scales its pictures with it; the build scales the Windows icon.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ui {

// `source` holds width × height pixels, rows from the top. Returns target_width ×
// target_height premultiplied pixels; empty for an empty or inconsistent source or target.
std::vector<std::uint32_t> scale_premultiplied(std::span<const std::uint32_t> source, int width,
                                               int height, int target_width, int target_height);

// The same with straight alpha out, as icons and pointers take their pixels.
std::vector<std::uint32_t> scale_straight(std::span<const std::uint32_t> source, int width,
                                          int height, int target_width, int target_height);

}  // namespace ui
