// Builds icon and cursor files from entries, each a PNG file or an icon bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/image/image.h"

namespace fixture {

struct IconEntry {
    ui::Bytes data;
    std::uint8_t width = 0;  // directory fields, 0 meaning 256
    std::uint8_t height = 0;
    std::uint16_t field_a = 1;   // planes, or the hot spot's x in a cursor
    std::uint16_t field_b = 32;  // bits per pixel, or the hot spot's y in a cursor
};

// type 1: icon, type 2: cursor.
ui::Bytes make_icon_file(std::uint16_t type, const std::vector<IconEntry>& entries);

// A 32-bit icon bitmap of the image (its alpha kept), with an AND mask whose set bits
// are given as top-down rows of 0/1 (empty: all zero), or no mask at all.
ui::Bytes icon_dib_32(const ui::Image& image, const std::vector<std::vector<int>>& and_rows = {},
                      bool with_mask = true);

}  // namespace fixture
