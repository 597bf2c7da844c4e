// Decoded pictures as the control model holds them, and the decoders that make them; no
// toolkit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ui {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// Rows of 24-bit pixels left where a file stores them: blue, green and red bytes, opaque,
// `stride` bytes from the start of one row to the next, negative when the file stores its
// rows bottom-up. `file` holds the bytes and keeps them alive for every copy of the image.
struct BgrRows {
    std::shared_ptr<const Bytes> file;
    const std::uint8_t* top = nullptr;  // the first byte of the top row
    std::ptrdiff_t stride = 0;
};

// One image, in one of three forms, which read_argb and read_argb_row give alike as
// 0xAARRGGBB pixels, so that no reader needs to know the form:
// - colours: rows top-down, pixels 0xAARRGGBB with straight (not premultiplied) alpha;
// - indexed, a GIF's frames while their colours fit 256: a byte per pixel into a palette
//   the frames share, a quarter of the memory;
// - the rows of the 24-bit BMP file it was decoded from, which it shares: decoding such
//   a file copies no pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;                          // colours, or empty
    std::vector<std::uint8_t> indices;                          // empty unless indexed
    std::shared_ptr<const std::vector<std::uint32_t>> palette;  // colours of the indices
    BgrRows rows;                                               // top is null unless rows

    bool empty() const { return pixels.empty() && indices.empty() && rows.top == nullptr; }
    bool indexed() const { return !indices.empty(); }
    bool file_rows() const { return rows.top != nullptr; }
    // The pixel at (x, y) as 0xAARRGGBB, whatever the form.
    std::uint32_t at(int x, int y) const {
        if (file_rows()) {
            const std::uint8_t* p = rows.top + static_cast<std::ptrdiff_t>(y) * rows.stride +
                                    static_cast<std::ptrdiff_t>(x) * 3;
            return 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        return indexed() ? (*palette)[indices[i]] : pixels[i];
    }
};

// Writes every pixel of an image as 0xAARRGGBB, row by row from the top, into `out`, which
// holds width × height of them; false, writing nothing, for an empty or inconsistent image
// or an `out` of another size.
bool read_argb(const Image& image, std::span<std::uint32_t> out);
// The same, into a new vector; empty for an empty or inconsistent image.
std::vector<std::uint32_t> argb_pixels(const Image& image);
// Row y alone, into `out`, which holds width of them; false, writing nothing, for an empty
// or inconsistent image, a row outside it or an `out` of another size.
bool read_argb_row(const Image& image, int y, std::span<std::uint32_t> out);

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

// A decoded picture, the one form a painter reads: its size, its frames with their delays,
// and each frame's pixels as 0xAARRGGBB, however the file stored them. One frame for BMP
// and PNG, one or more for a GIF. How the frames keep their pixels (a 24-bit file's own
// rows, indices into a palette for an animation) is the picture's business.
//
// An animation may come with only its first frame decoded: decode_through() decodes the
// later ones in order, and they are kept. A frame whose data turns out damaged shows as
// the last frame that decoded, and so does every frame after it. The frame count and
// every delay are known from the start. Used on one thread only.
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
    // How long frame i shows before the next, in milliseconds.
    int delay_ms(int i) const { return frames_[static_cast<std::size_t>(i)].delay_ms; }
    // Every pixel of every frame is opaque.
    bool opaque() const;

    // Decodes the frames up to frame i that are not decoded yet.
    void decode_through(int i);
    // Frames 0 … decoded_frames() - 1 are decoded.
    int decoded_frames() const { return static_cast<int>(decoded_); }

    // Writes the pixels of frame i, row by row from the top, into `out`, which holds
    // width() × height() of them; false, writing nothing, for a picture that is empty or
    // an `out` of another size. A frame not decoded yet reads as the last one decoded.
    bool read_pixels(int i, std::span<std::uint32_t> out) const;
    // The same, into a new vector.
    std::vector<std::uint32_t> pixels(int i) const;
    // Row y of frame i alone, into `out`, which holds width() of them; false, writing
    // nothing, for an empty picture, a row outside it or an `out` of another size.
    bool read_row(int i, int y, std::span<std::uint32_t> out) const;

    // How frame i is stored (the last decoded one for a frame not decoded yet), for the
    // decoders' own tests and fuzz targets.
    const Image& frame(int i) const;

  private:
    // One entry for every frame from the start, so that no image ever moves.
    std::vector<Frame> frames_;
    // The frames before this one are decoded.
    std::size_t decoded_ = 0;
    // Null once every frame is decoded, or one could not be.
    std::unique_ptr<FrameSource> later_;
};

// A mouse pointer image with its hot spot.
struct Cursor {
    Image image;
    int hot_x = 0;
    int hot_y = 0;

    bool empty() const { return image.empty(); }
};

// How long the bytes given to a decoder as a span stay valid: for the call only, or for as
// long as the program runs (pictures built into it). An animation decodes its later
// frames from its file when they are first asked for: it keeps a copy of bytes valid for
// the call only, reads the program's own bytes where they lie, and shares bytes given
// shared.
enum class FileLifetime { call, program };

// Each decoder returns an empty result for anything it cannot read, silently;
// checked_decoders.h says which error a file gives. A BMP file given as a span is copied
// first, so that a 24-bit image can share its rows; given shared, it is read where it
// lies.
Image decode_bmp(ByteSpan file);
Image decode_bmp(std::shared_ptr<const Bytes> file);
Image decode_png(ByteSpan file);
Picture decode_gif(ByteSpan file, FileLifetime lifetime = FileLifetime::call);
Picture decode_gif(std::shared_ptr<const Bytes> file);
// The largest image of an icon file (BMP or PNG entries).
Image decode_icon(ByteSpan file);
// The first image of a cursor file, with its hot spot.
Cursor decode_cursor(ByteSpan file);

// Picks the decoder by the first bytes: "BM", the PNG signature or "GIF8"; anything else
// is an empty picture.
Picture decode_picture(ByteSpan file, FileLifetime lifetime = FileLifetime::call);
Picture decode_picture(std::shared_ptr<const Bytes> file);

}  // namespace ui
