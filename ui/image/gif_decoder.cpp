// Animated GIF through giflib's record-level reader: every frame is composed onto the
// full logical screen with its disposal method and transparency, as browsers show it,
// and kept indexed when the whole animation needs no more than 256 colours.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "byte_reader.h"
#include "image.h"
#include "image_limits.h"

namespace ui {

namespace {

// Delays this short are shown at the pace browsers use instead.
constexpr int kShortestDelayCs = 2;
constexpr int kDefaultDelayMs = 100;

// What a frame counts against the animation's pixel budget at the least (32 × 32 pixels).
constexpr std::int64_t kLeastFrameCost = 1024;

// Disposal methods of the graphic control extension.
constexpr int kDisposeToBackground = 2;
constexpr int kDisposeToPrevious = 3;

struct MemorySource {
    ByteSpan data;
    std::size_t pos = 0;
};

int read_memory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    if (length <= 0) return 0;
    const std::size_t n =
        std::min(static_cast<std::size_t>(length), source->data.size() - source->pos);
    std::copy_n(source->data.data() + source->pos, n, buffer);
    source->pos += n;
    return static_cast<int>(n);
}

// Closes the giflib handle on every path out of the decoder.
class GifHandle {
  public:
    explicit GifHandle(MemorySource& source) {
        int error = 0;
        gif_ = DGifOpen(&source, read_memory, &error);
        if (gif_ == nullptr) throw ParseError("not a GIF file");
    }
    ~GifHandle() {
        int error = 0;
        DGifCloseFile(gif_, &error);
    }
    GifHandle(const GifHandle&) = delete;
    GifHandle& operator=(const GifHandle&) = delete;

    GifFileType* operator->() const { return gif_; }
    GifFileType* get() const { return gif_; }

  private:
    GifFileType* gif_ = nullptr;
};

void check(int status) {
    if (status != GIF_OK) throw ParseError("GIF stream damaged");
}

// What the graphic control extension says about the next frame.
struct FrameControl {
    int disposal = 0;
    int transparent = -1;
    int delay_ms = kDefaultDelayMs;
};

FrameControl read_control(ByteSpan block) {
    ByteReader r(block);
    const std::uint8_t packed = r.u8();
    const std::uint16_t delay_cs = r.u16();
    const std::uint8_t transparent = r.u8();
    FrameControl control;
    control.disposal = (packed >> 2) & 0x07;
    control.transparent = (packed & 0x01) != 0 ? transparent : -1;
    control.delay_ms = delay_cs < kShortestDelayCs ? kDefaultDelayMs : delay_cs * 10;
    return control;
}

// Reads one extension record, returning the graphic control it carries if any.
std::optional<FrameControl> read_extension(GifFileType* gif) {
    int code = 0;
    GifByteType* block = nullptr;
    check(DGifGetExtension(gif, &code, &block));
    std::optional<FrameControl> control;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        control = read_control(ByteSpan(block + 1, block[0]));
    }
    while (block != nullptr) check(DGifGetExtensionNext(gif, &block));
    return control;
}

// The rows of a frame in the order they are stored, interlaced or not.
std::vector<int> stored_row_order(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    }
    return order;
}

// Composed pixels held as they are: 0xAARRGGBB.
class ArgbPixels {
  public:
    using Pixel = std::uint32_t;
    static constexpr Pixel kClear = 0;

    Pixel pixel(std::uint32_t argb) { return argb; }
    void store(Image& frame, const std::vector<Pixel>& canvas) const { frame.pixels = canvas; }
};

// More colours than an indexed animation can hold: it is decoded again as ARGB.
struct PaletteFull {};

// Composed pixels held as indices into one palette of at most 256 colours that all the
// frames share; entry 0 is the transparent colour the screen starts with.
class IndexedPixels {
  public:
    using Pixel = std::uint8_t;
    static constexpr Pixel kClear = 0;

    IndexedPixels() : palette_(std::make_shared<std::vector<std::uint32_t>>(1, 0u)) {}

    // The palette entry of a colour, added when new.
    Pixel pixel(std::uint32_t argb) {
        const auto found = std::find(palette_->begin(), palette_->end(), argb);
        if (found != palette_->end()) return static_cast<Pixel>(found - palette_->begin());
        if (palette_->size() == 256) throw PaletteFull{};
        palette_->push_back(argb);
        return static_cast<Pixel>(palette_->size() - 1);
    }
    void store(Image& frame, const std::vector<Pixel>& canvas) const {
        frame.indices = canvas;
        frame.palette = palette_;
    }

  private:
    std::shared_ptr<std::vector<std::uint32_t>> palette_;
};

template <class Pixels>
Picture read_gif(ByteSpan file) {
    using Pixel = typename Pixels::Pixel;
    MemorySource source{file};
    GifHandle gif(source);
    const std::int64_t width = gif->SWidth;
    const std::int64_t height = gif->SHeight;
    check_image_size(width, height);
    const auto screen_pixels = static_cast<std::size_t>(width * height);

    Picture picture;
    Pixels pixels;
    // Allocated with the first frame, fully transparent until drawn on.
    std::vector<Pixel> canvas;

    // Decoding and composing stay within the pixel limit over the whole animation; every
    // frame costs at least as much as a small one, which also bounds the frame count.
    std::int64_t budget = kMaxImagePixels;
    FrameControl control;
    std::vector<GifPixelType> line;

    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        check(DGifGetRecordType(gif.get(), &record));
        if (record == TERMINATE_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            if (auto c = read_extension(gif.get())) control = *c;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) throw ParseError("unknown GIF record");

        check(DGifGetImageDesc(gif.get()));
        const GifImageDesc& desc = gif->Image;
        check_image_size(desc.Width, desc.Height);
        budget -=
            std::max(std::int64_t{desc.Width} * desc.Height + width * height, kLeastFrameCost);
        if (budget < 0) throw ParseError("animation too large");
        if (canvas.empty()) canvas.assign(screen_pixels, Pixels::kClear);
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr) throw ParseError("frame without colour map");

        // The pixel of each colour of the map, made when the frame first uses it, so that
        // colours no frame draws take no palette entry. Indices beyond the map and the
        // transparent one draw nothing.
        const auto map_size = static_cast<std::size_t>(std::max(map->ColorCount, 0));
        std::array<Pixel, 256> colours{};
        std::array<bool, 256> made{};
        std::array<bool, 256> draws{};
        for (std::size_t i = 0; i < draws.size(); ++i) {
            draws[i] = i < map_size && static_cast<int>(i) != control.transparent;
        }
        const auto pixel_of = [&](std::size_t index) {
            if (!made[index]) {
                const GifColorType& c = map->Colors[index];
                colours[index] =
                    pixels.pixel(0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) |
                                 (static_cast<std::uint32_t>(c.Green) << 8) | c.Blue);
                made[index] = true;
            }
            return colours[index];
        };

        std::vector<Pixel> previous;
        if (control.disposal == kDisposeToPrevious) previous = canvas;

        const int left = desc.Left, top = desc.Top;
        const int frame_width = desc.Width, frame_height = desc.Height;
        // The part of each row inside the screen; what lies outside is not shown.
        const auto inside =
            static_cast<std::size_t>(std::clamp<std::int64_t>(width - left, 0, frame_width));
        line.resize(static_cast<std::size_t>(frame_width));
        for (int y : stored_row_order(frame_height, desc.Interlace)) {
            check(DGifGetLine(gif.get(), line.data(), frame_width));
            const std::int64_t screen_y = std::int64_t{top} + y;
            if (screen_y >= height || inside == 0) continue;
            Pixel* row = canvas.data() + screen_y * width + left;
            for (std::size_t x = 0; x < inside; ++x) {
                const GifPixelType index = line[x];
                if (draws[index]) row[x] = pixel_of(index);
            }
        }

        Frame frame{{static_cast<int>(width), static_cast<int>(height), {}, {}, {}, {}},
                    control.delay_ms};
        pixels.store(frame.image, canvas);
        picture.frames.push_back(std::move(frame));
        // giflib keeps a copy of every image descriptor it has read, regrown frame by frame;
        // dropping them as we go keeps long animations linear in time and memory.
        GifFreeSavedImages(gif.get());
        gif->ImageCount = 0;

        if (control.disposal == kDisposeToBackground) {
            const std::int64_t x0 = std::min<std::int64_t>(width, left);
            const std::int64_t x1 = std::min<std::int64_t>(width, std::int64_t{left} + frame_width);
            const std::int64_t y1 =
                std::min<std::int64_t>(height, std::int64_t{top} + frame_height);
            for (std::int64_t y = top; y < y1; ++y) {
                std::fill(canvas.begin() + y * width + x0, canvas.begin() + y * width + x1,
                          Pixels::kClear);
            }
        } else if (control.disposal == kDisposeToPrevious) {
            canvas = std::move(previous);
        }
        control = FrameControl{};
    }
    if (picture.frames.empty()) throw ParseError("GIF without frames");
    return picture;
}

}  // namespace

Picture decode_gif(ByteSpan file) {
    try {
        // Most animations draw from one small set of colours: indexed, they take a quarter
        // of the memory and are composed in a quarter of the time.
        try {
            return read_gif<IndexedPixels>(file);
        } catch (const PaletteFull&) {
            return read_gif<ArgbPixels>(file);
        }
    } catch (const ParseError&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace ui
