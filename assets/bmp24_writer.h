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

// A complete file of width × height with its headers written and every pixel row zeroed;
// row r from the bottom starts at kBmp24PixelOffset + r × bmp24_stride(width).
// Empty when either side is 0 or the file would not fit the 32-bit size fields.
ui::Bytes make_bmp24(std::uint32_t width, std::uint32_t height);

}  // namespace assets
