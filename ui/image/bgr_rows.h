// Converting rows of 24-bit pixels (blue, green, red bytes, as BMP files store them) into
// opaque 0xAARRGGBB pixels: the hot loop of decoding the tile pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ui {

// Converts count pixels: reads exactly 3 × count bytes, writes exactly count pixels.
using BgrRow = void (*)(const std::uint8_t* bgr, std::uint32_t* argb, std::size_t count);

struct BgrKernel {
    const char* name;
    BgrRow convert;
};

// Every implementation this processor can run, fastest first; all give identical pixels.
std::span<const BgrKernel> bgr_kernels();

// The fastest of bgr_kernels().
void bgr_row_to_argb(const std::uint8_t* bgr, std::uint32_t* argb, std::size_t count);

}  // namespace ui
