// Decoded pictures as the control model holds them, independent of any toolkit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ui {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// One image: rows top-down, pixels 0xAARRGGBB with straight (not premultiplied) alpha.
// This is the in-memory layout of QImage::Format_ARGB32, so a backend can wrap it as is.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// One frame of a picture, already composed onto the full canvas (disposal and
// transparency applied), shown for delay_ms before the next one.
struct Frame {
    Image image;
    int delay_ms = 0;
};

// A decoded picture: one frame for BMP and PNG, every frame for an animated GIF.
struct Picture {
    std::vector<Frame> frames;

    bool empty() const { return frames.empty(); }
    bool animated() const { return frames.size() > 1; }
    int width() const { return frames.empty() ? 0 : frames.front().image.width; }
    int height() const { return frames.empty() ? 0 : frames.front().image.height; }
};

// A mouse pointer image with its hot spot.
struct Cursor {
    Image image;
    int hot_x = 0;
    int hot_y = 0;

    bool empty() const { return image.empty(); }
};

// Each decoder returns an empty result for anything it cannot read, silently.
Image decode_bmp(ByteSpan file);
Image decode_png(ByteSpan file);
Picture decode_gif(ByteSpan file);
// The largest image of an icon file (BMP or PNG entries).
Image decode_icon(ByteSpan file);
// The first image of a cursor file, with its hot spot.
Cursor decode_cursor(ByteSpan file);

// Picks the decoder by the first bytes: "BM", the PNG signature or "GIF8".
Picture decode_picture(ByteSpan file);

}  // namespace ui
