// Animated GIF through giflib's record-level reader: every frame is composed onto the
// full logical screen with its disposal method and transparency, as browsers show it.
// The first frame is decoded at once and the others when first shown, in order, by the
// same reader, which stays open between them. Frames are kept indexed against one palette
// that they share until the animation needs more than 256 colours, and as colours from
// the frame that needs more on.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "checked_decoders.h"
#include "gif_layout.h"
#include "image.h"
#include "image_limits.h"

namespace ui {

namespace {

// Disposal methods of the graphic control extension.
constexpr int kDisposeToBackground = 2;
constexpr int kDisposeToPrevious = 3;

constexpr std::size_t kPaletteSize = 256;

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

// The fault a giflib error code stands for. The layout has refused a code size over 8
// bits, which giflib reports as a failed read, before giflib meets it.
DecodeError fault_of(int code) {
    switch (code) {
        case D_GIF_ERR_OPEN_FAILED:
        case D_GIF_ERR_READ_FAILED:
            return DecodeError::truncated;
        case D_GIF_ERR_NOT_GIF_FILE:
            return DecodeError::bad_signature;
        case D_GIF_ERR_NO_COLOR_MAP:
            return DecodeError::bad_colour_table;
        case D_GIF_ERR_DATA_TOO_BIG:
        case D_GIF_ERR_IMAGE_DEFECT:
        case D_GIF_ERR_EOF_TOO_SOON:
            return DecodeError::bad_lzw_data;
        default:
            return DecodeError::bad_record;
    }
}

// Raises what giflib's error code means, in giflib's own words.
[[noreturn]] void raise_gif_error(int code) {
    if (code == D_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    const char* words = GifErrorString(code);
    throw ParseError(fault_of(code), words != nullptr ? words : "");
}

// Owns the giflib handle, closed on every path.
class GifHandle {
  public:
    explicit GifHandle(MemorySource& source) {
        int error = 0;
        gif_ = DGifOpen(&source, read_memory, &error);
        if (gif_ == nullptr) raise_gif_error(error);
    }
    ~GifHandle() {
        int error = 0;
        DGifCloseFile(gif_, &error);
    }
    GifHandle(const GifHandle&) = delete;
    GifHandle& operator=(const GifHandle&) = delete;

    GifFileType* operator->() const { return gif_; }
    GifFileType* get() const { return gif_; }

    // Raises giflib's error unless a call into it returned GIF_OK.
    void check(int status) const {
        if (status != GIF_OK) raise_gif_error(gif_->Error);
    }

  private:
    GifFileType* gif_ = nullptr;
};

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

// One frame's colour indices as decoded, before composition, and where they go.
struct FrameIndices {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<GifPixelType> indices;  // width × height, top row first
};

// The size of the logical screen that every frame is composed onto.
struct Screen {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The part of a frame inside the screen, from its top-left corner; what lies outside is
// not shown.
struct Visible {
    std::size_t columns = 0;
    std::int64_t rows = 0;
};

Visible visible_part(Screen screen, const FrameIndices& frame) {
    const std::int64_t columns =
        std::clamp<std::int64_t>(screen.width - frame.left, 0, frame.width);
    const std::int64_t rows = std::clamp<std::int64_t>(screen.height - frame.top, 0, frame.height);
    if (columns == 0 || rows == 0) return {};
    return {static_cast<std::size_t>(columns), rows};
}

// Draws the visible part of the frame onto the canvas: every index that draws, as its
// colour.
template <class Pixel>
void draw(std::vector<Pixel>& canvas, Screen screen, const FrameIndices& frame,
          const std::array<Pixel, 256>& colours, const std::array<bool, 256>& draws) {
    const Visible visible = visible_part(screen, frame);
    for (std::int64_t y = 0; y < visible.rows; ++y) {
        const GifPixelType* line = frame.indices.data() + y * frame.width;
        Pixel* row = canvas.data() + (frame.top + y) * screen.width + frame.left;
        for (std::size_t x = 0; x < visible.columns; ++x) {
            const GifPixelType index = line[x];
            if (draws[index]) row[x] = colours[index];
        }
    }
}

// Clears the frame's rectangle, clipped to the screen, to transparent.
template <class Pixel>
void clear(std::vector<Pixel>& canvas, Screen screen, const FrameIndices& frame) {
    const std::int64_t x0 = std::min<std::int64_t>(screen.width, frame.left);
    const std::int64_t x1 =
        std::min<std::int64_t>(screen.width, std::int64_t{frame.left} + frame.width);
    const std::int64_t y1 =
        std::min<std::int64_t>(screen.height, std::int64_t{frame.top} + frame.height);
    for (std::int64_t y = frame.top; y < y1; ++y) {
        Pixel* row = canvas.data() + y * screen.width;
        std::fill(row + x0, row + x1, Pixel{0});
    }
}

// Composes the frame onto the canvas and returns the canvas as it shows then; the canvas
// is left as the frame's disposal prepares it for the next frame.
template <class Pixel>
std::vector<Pixel> compose(std::vector<Pixel>& canvas, Screen screen, const FrameIndices& frame,
                           const std::array<Pixel, 256>& colours,
                           const std::array<bool, 256>& draws, int disposal) {
    std::vector<Pixel> previous;
    if (disposal == kDisposeToPrevious) previous = canvas;
    draw(canvas, screen, frame, colours, draws);
    std::vector<Pixel> shown = canvas;
    if (disposal == kDisposeToBackground) {
        clear(canvas, screen, frame);
    } else if (disposal == kDisposeToPrevious) {
        canvas = std::move(previous);
    }
    return shown;
}

std::uint32_t argb_of(const GifColorType& c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) |
           (static_cast<std::uint32_t>(c.Green) << 8) | c.Blue;
}

// The frames of one GIF file in order, read by one giflib reader from bytes that it keeps
// alive (or that live as long as the program).
class GifFrameReader final : public FrameSource {
  public:
    GifFrameReader(ByteSpan file, std::shared_ptr<const Bytes> owner, GifLayout layout)
        : owner_(std::move(owner)),
          source_{file},
          gif_(source_),
          layout_(std::move(layout)),
          screen_{layout_.width, layout_.height},
          palette_(std::make_shared<std::vector<std::uint32_t>>()) {
        // Entry 0 is the transparent colour the screen starts with.
        palette_->reserve(kPaletteSize);
        palette_->push_back(0u);
        indexed_canvas_.assign(static_cast<std::size_t>(screen_.width * screen_.height), 0);
    }

    // The next frame composed; throws ParseError when it cannot be decoded.
    Image read();

    Image next() override {
        return guarded([this] { return read(); }).value;
    }

  private:
    void read_indices();
    // Adds the colours the frame draws to the shared palette and fills `colours` with
    // their entries; false, leaving the palette as it was, when they do not all fit.
    bool fit_palette(const ColorMapObject& map, const std::array<bool, 256>& draws,
                     std::array<std::uint8_t, 256>& colours);
    // From now on frames are held as colours.
    void hold_as_colours();

    std::shared_ptr<const Bytes> owner_;  // null for bytes that live as long as the program
    MemorySource source_;
    GifHandle gif_;
    GifLayout layout_;
    Screen screen_;
    std::size_t next_frame_ = 0;
    FrameIndices frame_;
    // Indexed until the palette overflows: then null, and the canvas held as colours.
    std::shared_ptr<std::vector<std::uint32_t>> palette_;
    std::vector<std::uint8_t> indexed_canvas_;
    std::vector<std::uint32_t> argb_canvas_;
};

// Reads records up to the next image and its compressed rows. The layout has checked the
// structure, the sizes and the colour tables already; they are checked again here only
// as far as memory safety rests on them.
void GifFrameReader::read_indices() {
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        gif_.check(DGifGetRecordType(gif_.get(), &record));
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        if (record != EXTENSION_RECORD_TYPE)
            throw ParseError(DecodeError::bad_record, "no image where one was");
        // The layout has read the graphic controls.
        int code = 0;
        GifByteType* block = nullptr;
        gif_.check(DGifGetExtension(gif_.get(), &code, &block));
        while (block != nullptr) gif_.check(DGifGetExtensionNext(gif_.get(), &block));
    }
    gif_.check(DGifGetImageDesc(gif_.get()));
    const GifImageDesc& desc = gif_->Image;
    check_image_size(desc.Width, desc.Height);
    frame_.left = desc.Left;
    frame_.top = desc.Top;
    frame_.width = desc.Width;
    frame_.height = desc.Height;
    frame_.indices.resize(static_cast<std::size_t>(desc.Width) *
                          static_cast<std::size_t>(desc.Height));
    for (int y : stored_row_order(desc.Height, desc.Interlace)) {
        gif_.check(DGifGetLine(gif_.get(), frame_.indices.data() + std::int64_t{y} * desc.Width,
                               desc.Width));
    }
    // giflib keeps a copy of every image descriptor it has read, regrown frame by frame;
    // dropping them as we go keeps long animations linear in time and memory.
    GifFreeSavedImages(gif_.get());
    gif_->ImageCount = 0;
}

bool GifFrameReader::fit_palette(const ColorMapObject& map, const std::array<bool, 256>& draws,
                                 std::array<std::uint8_t, 256>& colours) {
    // Only colours that show take an entry: those of indices drawn inside the screen.
    std::array<bool, 256> shown{};
    const Visible visible = visible_part(screen_, frame_);
    for (std::int64_t y = 0; y < visible.rows; ++y) {
        const GifPixelType* line = frame_.indices.data() + y * frame_.width;
        for (std::size_t x = 0; x < visible.columns; ++x) shown[line[x]] = true;
    }
    const std::size_t known = palette_->size();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i] || !draws[i]) continue;
        const std::uint32_t argb = argb_of(map.Colors[i]);
        const auto entry = static_cast<std::size_t>(
            std::find(palette_->begin(), palette_->end(), argb) - palette_->begin());
        if (entry == palette_->size()) {
            if (entry == kPaletteSize) {
                palette_->resize(known);
                return false;
            }
            palette_->push_back(argb);
        }
        colours[i] = static_cast<std::uint8_t>(entry);
    }
    return true;
}

void GifFrameReader::hold_as_colours() {
    argb_canvas_.resize(indexed_canvas_.size());
    std::transform(indexed_canvas_.begin(), indexed_canvas_.end(), argb_canvas_.begin(),
                   [this](std::uint8_t i) { return (*palette_)[i]; });
    indexed_canvas_ = {};
    // The frames already decoded keep their share of it.
    palette_.reset();
}

Image GifFrameReader::read() {
    if (next_frame_ >= layout_.frames.size())
        throw ParseError(DecodeError::bad_record, "no frame left");
    const GifFrameControl control = layout_.frames[next_frame_++];
    read_indices();
    const ColorMapObject* map =
        gif_->Image.ColorMap != nullptr ? gif_->Image.ColorMap : gif_->SColorMap;
    if (map == nullptr)
        throw ParseError(DecodeError::bad_colour_table, "frame without colour table");

    // Indices beyond the map and the transparent one draw nothing.
    const auto map_size = static_cast<std::size_t>(std::clamp(map->ColorCount, 0, 256));
    std::array<bool, 256> draws{};
    for (std::size_t i = 0; i < draws.size(); ++i) {
        draws[i] = i < map_size && static_cast<int>(i) != control.transparent;
    }

    Image image;
    image.width = layout_.width;
    image.height = layout_.height;
    if (palette_) {
        std::array<std::uint8_t, 256> colours{};
        if (fit_palette(*map, draws, colours)) {
            image.indices =
                compose(indexed_canvas_, screen_, frame_, colours, draws, control.disposal);
            image.palette = palette_;
            return image;
        }
        hold_as_colours();
    }
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < map_size; ++i) colours[i] = argb_of(map->Colors[i]);
    image.pixels = compose(argb_canvas_, screen_, frame_, colours, draws, control.disposal);
    return image;
}

// The picture of `file`, its later frames read from it when first asked for: `owner`
// keeps the bytes alive, or is null for bytes that live as long as the program; or a copy
// is made when `copy_for_later` and there are later frames.
Picture read_gif(ByteSpan file, std::shared_ptr<const Bytes> owner, bool copy_for_later) {
    GifLayout layout = read_gif_layout(file);
    std::vector<int> delays;
    for (const GifFrameControl& control : layout.frames) delays.push_back(control.delay_ms);
    if (delays.size() > 1 && copy_for_later) {
        owner = std::make_shared<const Bytes>(file.begin(), file.end());
        file = *owner;
    }
    auto reader = std::make_unique<GifFrameReader>(file, std::move(owner), std::move(layout));
    Image first = reader->read();
    if (delays.size() == 1) {
        std::vector<Frame> frames;
        frames.push_back({std::move(first), delays.front()});
        return Picture(std::move(frames));
    }
    return Picture(std::move(first), delays, std::move(reader));
}

// The picture of `file` with every frame decoded now; throws at the first that cannot be.
Picture read_every_frame(ByteSpan file) {
    GifLayout layout = read_gif_layout(file);
    std::vector<Frame> frames(layout.frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i].delay_ms = layout.frames[i].delay_ms;
    GifFrameReader reader(file, nullptr, std::move(layout));
    for (Frame& frame : frames) frame.image = reader.read();
    return Picture(std::move(frames));
}

}  // namespace

Decoded<Picture> decode_gif_first_checked(ByteSpan file, FileLifetime lifetime) {
    return guarded([&] { return read_gif(file, nullptr, lifetime == FileLifetime::call); });
}

Decoded<Picture> decode_gif_first_checked(std::shared_ptr<const Bytes> file) {
    return guarded([&file] {
        if (!file) throw ParseError(DecodeError::truncated, "no file");
        const ByteSpan bytes = *file;
        return read_gif(bytes, std::move(file), false);
    });
}

Picture decode_gif(ByteSpan file, FileLifetime lifetime) {
    return decode_gif_first_checked(file, lifetime).value;
}

Picture decode_gif(std::shared_ptr<const Bytes> file) {
    return decode_gif_first_checked(std::move(file)).value;
}

Decoded<Picture> decode_gif_checked(ByteSpan file) {
    return guarded([file] { return read_every_frame(file); });
}

}  // namespace ui
