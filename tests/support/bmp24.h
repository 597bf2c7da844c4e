// Small 24-bit BMP files for tests that write pictures: each pixel's colour from a function.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/image/image.h"

namespace testing_support {

// Colour of pixel (x, y) as 0xRRGGBB, y counted from the top.
using PixelColour = std::function<std::uint32_t(int x, int y)>;

// A 24-bit BMP file of width × height, rows padded to four bytes, stored bottom-up as most
// files are or, with top_down, top row first.
inline ui::Bytes bmp24(int width, int height, const PixelColour& colour, bool top_down = false) {
    const auto stride = static_cast<std::uint32_t>((3 * width + 3) / 4 * 4);
    const std::uint32_t pixel_bytes = stride * static_cast<std::uint32_t>(height);
    ui::Bytes file = {'B', 'M'};
    const auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(54 + pixel_bytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(top_down ? -height : height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixel_bytes, 4);
    for (int field = 0; field < 4; ++field) put(0, 4);  // resolutions and colour counts
    for (int row = 0; row < height; ++row) {
        const int y = top_down ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) put(colour(x, y), 3);
        put(0, static_cast<int>(stride) - 3 * width);
    }
    return file;
}

}  // namespace testing_support
