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

// The frames of an animation after its first, decoded one at a time in order.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // The next frame; an empty image when its data cannot be decoded, after which no
    // more frames are asked for.
    virtual Image next() = 0;
};

// A decoded picture: one frame for BMP and PNG, one or more for a GIF. An animation may
// come with only its first frame decoded: every later one is decoded when first asked
// for, in order, and kept. A frame whose data turns out damaged shows as the last frame
// that decoded, and so does every frame after it. The frame count and every delay are
// known from the start. Used on one thread only.
class Picture {
  public:
    Picture() = default;
    // A picture whose frames are all decoded.
    explicit Picture(std::vector<Frame> frames);
    // An animation of delays_ms.size() frames whose first is decoded; `later` gives the
    // others.
    Picture(Image first, const std::vector<int>& delays_ms, std::unique_ptr<FrameSource> later);

    bool empty() const { return frames_.empty(); }
    bool animated() const { return frames_.size() > 1; }
    int width() const { return frames_.empty() ? 0 : frames_.front().image.width; }
    int height() const { return frames_.empty() ? 0 : frames_.front().image.height; }
    int frame_count() const { return static_cast<int>(frames_.size()); }

    // Frame i of a picture that is not empty, decoded first if need be; an index past the
    // last frame reads as the last. The image stays where it is as long as the picture.
    const Image& frame(int i) const;
    // How long frame i shows before the next, in milliseconds.
    int delay_ms(int i) const { return frames_[static_cast<std::size_t>(i)].delay_ms; }

    // The pixel memory of a still picture held as colours, for the next picture to be
    // decoded into; the picture is left without pixels.
    std::vector<std::uint32_t> take_pixels();

  private:
    // One entry for every frame from the start, so that no image ever moves.
    mutable std::vector<Frame> frames_;
    // The frames before this one are decoded.
    mutable std::size_t decoded_ = 0;
    // Null once every frame is decoded, or one could not be.
    mutable std::unique_ptr<FrameSource> later_;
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

// How long the bytes handed to a decoder stay valid: for the call only, or for as long as
// the program runs (pictures built into it). An animation decodes its later frames from
// its file when they are first shown, so it keeps a copy of bytes valid for the call only.
enum class FileLifetime { call, program };

// Each decoder returns an empty result for anything it cannot read, silently.
Image decode_bmp(ByteSpan file, PixelStorage storage = {});
Image decode_png(ByteSpan file);
Picture decode_gif(ByteSpan file, FileLifetime lifetime = FileLifetime::call);
// The largest image of an icon file (BMP or PNG entries).
Image decode_icon(ByteSpan file);
// The first image of a cursor file, with its hot spot.
Cursor decode_cursor(ByteSpan file);

// Picks the decoder by the first bytes: "BM", the PNG signature or "GIF8". A BMP is
// decoded into `storage`.
Picture decode_picture(ByteSpan file, PixelStorage storage = {},
                       FileLifetime lifetime = FileLifetime::call);

}  // namespace ui
