// The largest pictures the decoders accept, checked before any pixel memory is allocated.
#pragma once

#include <cstdint>

#include "parse_error.h"

namespace ui {

inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

// Throws unless width x height is a non-empty image within the limits.
inline void check_image_size(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) throw ParseError("empty image");
    if (width > kMaxImageSide || height > kMaxImageSide) throw ParseError("image side too large");
    if (width * height > kMaxImagePixels) throw ParseError("image has too many pixels");
}

}  // namespace ui
