// Writes 24-bit BMP files: file header, BITMAPINFOHEADER, bottom-up rows of blue, green, red.
#pragma once

#include <cstdint>

#include "ui/image/image.h"

namespace assets {

inline constexpr std::size_t kBmp24PixelOffset = 14 + 40;

// Bytes per row: three per pixel, padded to a multiple of four.
constexpr std::size_t bmp24_stride(std::size_t width) {
    return (3 * width + 3) / 4 * 4;
}

// The headers of a file of width × height, with room reserved for the whole file: the
// caller appends the pixel rows, bottom row first, bmp24_stride(width) bytes each, and
// writing each row as it is appended keeps every byte of the file written once.
// Empty when either side is 0 or the file would not fit the 32-bit size fields.
ui::Bytes bmp24_headers(std::uint32_t width, std::uint32_t height);

}  // namespace assets
