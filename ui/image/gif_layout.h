// The block structure of a GIF file, read without decoding any pixel data: what an
// animation needs to know before its frames are decoded one by one.
#pragma once

#include <vector>

#include "image.h"

namespace ui {

// What the graphic control extension before a frame says about it.
struct GifFrameControl {
    int disposal = 0;
    int transparent = -1;  // the colour index that draws nothing, or -1 for none
    int delay_ms = 100;    // browsers' pace where the file states none
};

struct GifLayout {
    int width = 0;  // of the logical screen every frame is composed onto
    int height = 0;
    std::vector<GifFrameControl> frames;  // one for each image, in order
};

// Reads every record up to the trailer, skipping the compressed data, and checks what the
// frame decoder relies on: the sizes against the image limits, the animation against the
// pixel budget, a colour table for every frame, and a sound structure throughout. Throws
// ParseError when any of it fails.
GifLayout read_gif_layout(ByteSpan file);

}  // namespace ui
