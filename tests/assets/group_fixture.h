// Small picture groups for the reader and renderer tests, and the byte positions of a
// pixel in them computed from the layout rules (not through the reader).
#pragma once

#include <cstdint>
#include <vector>

#include "ui/image/image.h"

namespace fixture {

ui::Image solid_picture(int width, int height, std::uint32_t argb);

// A picture whose every pixel differs from its neighbours and from other pictures'.
ui::Image numbered_picture(int width, int height, int number);

// Where pixel (x, y) of picture number lies in a group written by write_picture_group
// with `count` pictures of width × height.
struct PixelPlace {
    std::size_t colour = 0;     // offset of its blue, green, red, alpha bytes
    std::size_t mask_byte = 0;  // offset of the mask byte holding its bit
    std::uint8_t mask_bit = 0;  // the bit within that byte
};
PixelPlace pixel_place(int count, int width, int height, int number, int x, int y);

// The group of `count` pictures' end of mask bits: everything after it is trailing bytes.
std::size_t end_of_mask(int count, int width, int height);

}  // namespace fixture
