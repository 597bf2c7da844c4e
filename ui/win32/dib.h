// 32-bit top-down DIB sections: the canvas's back buffer, scaled pictures, icon images.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace ui::win32 {

// A DIB section of width × height pixels, 0xAARRGGBB, rows from the top. Null on failure.
HBITMAP make_dib(int width, int height, std::uint32_t** bits);

// The system icon or cursor of `pixels` (straight alpha, width × height, rows from the
// top); for a cursor `hot_x`, `hot_y` is its hot spot. Null on failure.
HICON make_icon(std::span<const std::uint32_t> pixels, int width, int height, bool cursor,
                int hot_x = 0, int hot_y = 0);

}  // namespace ui::win32
