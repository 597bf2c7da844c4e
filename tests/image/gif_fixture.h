// Encodes GIF files with giflib's writer, frame by frame with their graphic controls, and
// composes the frames written as a viewer shows them, plainly, for comparison.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/image/image.h"

namespace fixture {

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;  // width × height, top row first
    bool control = true;                // write a graphic control extension
    int disposal = 0;
    int transparent = -1;
    int delay_cs = 4;
    bool interlaced = false;
    std::vector<std::uint32_t> local_colours;  // 0x00RRGGBB; empty: use the global table
};

// colours: the global colour table (0x00RRGGBB, size a power of two), or empty for none.
ui::Bytes encode_gif(int width, int height, const std::vector<std::uint32_t>& colours,
                     const std::vector<GifFrame>& frames);

// A frame covering the rectangle with one colour index.
GifFrame solid_frame(int left, int top, int width, int height, std::uint8_t index);

// Each frame as it shows (0xAARRGGBB, width × height, top row first): drawn over what the
// frames before it left, its transparent index and indices beyond its table drawing
// nothing, and then cleared (disposal 2) or undone (disposal 3) for the next frame.
std::vector<std::vector<std::uint32_t>> shown_frames(int width, int height,
                                                     const std::vector<std::uint32_t>& colours,
                                                     const std::vector<GifFrame>& frames);

}  // namespace fixture
