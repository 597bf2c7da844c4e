// The largest pictures the decoders accept, checked before any pixel memory is allocated.
#pragma once

#include <cstdint>

#include "parse_error.h"

namespace ui {

inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

// Throws unless width x height is a non-empty image (empty_image) within the limits
// (too_large).
inline void check_image_size(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) throw ParseError(DecodeError::empty_image);
    if (width > kMaxImageSide || height > kMaxImageSide)
        throw ParseError(DecodeError::too_large, "a side over 16384 pixels");
    if (width * height > kMaxImagePixels)
        throw ParseError(DecodeError::too_large, "more than 2^26 pixels");
}

}  // namespace ui
