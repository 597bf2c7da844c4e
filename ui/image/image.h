// Decoded pictures as the control model holds them, independent of any toolkit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ui {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// One image: rows top-down, pixels 0xAARRGGBB with straight (not premultiplied) alpha.
// This is the in-memory layout of QImage::Format_ARGB32, so a backend can wrap it as is.
// An image of at most 256 colours may instead be held indexed, a byte per pixel into a
// palette that the frames of one animation share: a quarter of the memory, and the
// layout of QImage::Format_Indexed8.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;                          // empty when indexed
    std::vector<std::uint8_t> indices;                          // empty unless indexed
    std::shared_ptr<const std::vector<std::uint32_t>> palette;  // colours of the indices

    bool empty() const { return pixels.empty() && indices.empty(); }
    bool indexed() const { return !indices.empty(); }
    std::uint32_t at(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        return indexed() ? (*palette)[indices[i]] : pixels[i];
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

// Pixel storage that a decoder may fill instead of allocating its own: the pixels of a
// picture that is being replaced, of any size. Holding it costs nothing when unused.
using PixelStorage = std::vector<std::uint32_t>;

// Each decoder returns an empty result for anything it cannot read, silently.
Image decode_bmp(ByteSpan file, PixelStorage storage = {});
Image decode_png(ByteSpan file);
Picture decode_gif(ByteSpan file);
// The largest image of an icon file (BMP or PNG entries).
Image decode_icon(ByteSpan file);
// The first image of a cursor file, with its hot spot.
Cursor decode_cursor(ByteSpan file);

// Picks the decoder by the first bytes: "BM", the PNG signature or "GIF8". A BMP is
// decoded into `storage`.
Picture decode_picture(ByteSpan file, PixelStorage storage = {});

}  // namespace ui
