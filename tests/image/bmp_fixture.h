// Builds BMP files and icon bitmaps field by field, so tests can make any variant,
// valid or damaged, without binary fixture files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/image/image.h"

namespace fixture {

// Little-endian writers for building test files.
inline void put16(ui::Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(ui::Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct BmpLayout {
    std::uint32_t header_size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: bottom-up rows
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB, written as blue, green, red, 0
    // Red, green, blue, alpha masks: written inside headers of 52 bytes or more, or after a
    // 40-byte header (red, green, blue only) when compression is 3.
    std::array<std::uint32_t, 4> masks{};
    ui::Bytes pixels;                           // stored rows, padding included, in file order
    std::optional<std::uint32_t> pixel_offset;  // default: right after headers and palette
};

// A BMP file (file header first).
ui::Bytes make_bmp(const BmpLayout& layout);
// The same bitmap without the file header, as an icon or cursor entry stores it.
ui::Bytes make_dib(const BmpLayout& layout);

// Packs raw pixel values (palette indices, or little-endian 16/24/32-bit values), given
// top row first, into stored rows padded to 4 bytes, bottom row first unless top_down.
ui::Bytes pack_rows(const std::vector<std::vector<std::uint32_t>>& rows, unsigned bits,
                    bool top_down = false);

// Offset of the pixel rows in make_bmp's default layout.
std::uint32_t default_pixel_offset(const BmpLayout& layout);

}  // namespace fixture
