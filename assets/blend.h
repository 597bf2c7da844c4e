// Exact integer compositing of straight-alpha pixels over an opaque background colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace assets {

// (alpha × colour + (255 − alpha) × background) / 255, rounded down, for 8-bit inputs.
constexpr std::uint8_t blend_channel(std::uint32_t alpha, std::uint32_t colour,
                                     std::uint32_t background) {
    const std::uint32_t x = alpha * colour + (255 - alpha) * background;  // at most 255 × 255
    // Division by 255, exact for every x up to 255 × 255.
    return static_cast<std::uint8_t>((x + 1 + (x >> 8)) >> 8);
}

// The background as the three channel bytes of a 24-bit pixel.
struct Background {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;

    // From a colour value 0x00BBGGRR.
    static constexpr Background from_bbggrr(std::uint32_t colour) {
        return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                static_cast<std::uint8_t>(colour)};
    }
};

// Composites count pixels of 4 bytes (blue, green, red, alpha) over the background into
// count pixels of 3 bytes (blue, green, red). Writes exactly 3 × count bytes.
using BlendRow = void (*)(const std::uint8_t* bgra, std::uint8_t* bgr, std::size_t count,
                          Background background);

struct BlendKernel {
    const char* name;
    BlendRow blend;
};

// Every implementation this processor can run, fastest first; all give identical bytes.
std::span<const BlendKernel> blend_kernels();

// The fastest of blend_kernels().
void blend_row(const std::uint8_t* bgra, std::uint8_t* bgr, std::size_t count,
               Background background);

// As blend_row, but a pixel whose bit is set in mask_bits (most significant bit first,
// starting at first_bit) is left as the background.
void blend_row_masked(const std::uint8_t* bgra, const std::uint8_t* mask_bits,
                      std::size_t first_bit, std::uint8_t* bgr, std::size_t count,
                      Background background);

}  // namespace assets
