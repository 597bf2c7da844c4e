// GIF builders and the plain composition of their frames, for the decoder tests.
#include "gif_fixture.h"

#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>

namespace fixture {

namespace {

// Output callback for giflib. UserData is the pointer handed to EGifOpen, here the byte buffer of
// encode_gif. The returned count must equal the requested length, since giflib takes any other
// count as a failed write.
int write_memory(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<ui::Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Splits each 0x00RRGGBB value into three bytes, so 0xFF8000 becomes 255, 128, 0. GifMakeMapObject
// copies the entries, so the local vector may go, and the caller must free the returned map. It
// returns null unless the count is a power of two from 2 to 256.
ColorMapObject* make_map(const std::vector<std::uint32_t>& colours) {
    std::vector<GifColorType> entries;
    for (std::uint32_t c : colours) {
        entries.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                           static_cast<GifByteType>(c)});
    }
    return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

// Turns a giflib status into an exception, so a test stops at the failed write instead of decoding
// a partial file.
void check(int status) {
    if (status != GIF_OK) throw std::runtime_error("giflib write failed");
}

}  // namespace

ui::Bytes encode_gif(int width, int height, const std::vector<std::uint32_t>& colours,
                     const std::vector<GifFrame>& frames) {
    ui::Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write_memory, &error);
    if (gif == nullptr) throw std::runtime_error("giflib open failed");
    // Selects GIF89a, the version that defines graphic control extensions. It must precede
    // EGifPutScreenDesc, which writes the version stamp.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = colours.empty() ? nullptr : make_map(colours);
    check(EGifPutScreenDesc(gif, width, height, 8, 0, global));
    // giflib keeps its own copy of the table, so this one is released here; GifFreeMapObject
    // accepts null.
    GifFreeMapObject(global);

    for (const GifFrame& f : frames) {
        // A graphic control extension applies to the image that follows it, so it is written
        // before the image descriptor. The default transparent value of -1 is giflib's
        // NO_TRANSPARENT_COLOR and leaves the transparency flag unset.
        if (f.control) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = f.disposal;
            gcb.UserInputFlag = false;
            gcb.DelayTime = f.delay_cs;
            gcb.TransparentColor = f.transparent;
            GifByteType block[4];
            const size_t length = EGifGCBToExtension(&gcb, block);
            check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block));
        }
        ColorMapObject* local = f.local_colours.empty() ? nullptr : make_map(f.local_colours);
        // giflib drops the previous frame's local table without freeing it when the next
        // frame has none; release it here.
        if (local == nullptr && gif->Image.ColorMap != nullptr) {
            GifFreeMapObject(gif->Image.ColorMap);
            // EGifCloseFile frees a table still set here, so the pointer must not outlive the
            // release above.
            gif->Image.ColorMap = nullptr;
        }
        check(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local));
        GifFreeMapObject(local);
        // giflib writes rows in the order given: interlaced frames go pass by pass.
        std::vector<int> order;
        if (f.interlaced) {
            // For a height of 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
            const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < f.height; y += step[pass]) order.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y) order.push_back(y);
        }
        for (int y : order) {
            // EGifPutLine takes a mutable line and masks its pixels in place, so it gets a copy of
            // the row. The frame's indices must hold width × height values.
            std::vector<GifPixelType> row(
                f.indices.begin() + static_cast<std::ptrdiff_t>(y) * f.width,
                f.indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * f.width);
            check(EGifPutLine(gif, row.data(), f.width));
        }
    }
    // Closing writes the GIF trailer through write_memory, so the buffer is complete only after
    // this call.
    if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error("giflib close failed");
    return out;
}

// Sets only the rectangle and its pixels; control, disposal, transparency and delay keep the
// defaults of GifFrame until the caller changes them.
GifFrame solid_frame(int left, int top, int width, int height, std::uint8_t index) {
    GifFrame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), index);
    return f;
}

std::vector<std::vector<std::uint32_t>> shown_frames(int width, int height,
                                                     const std::vector<std::uint32_t>& colours,
                                                     const std::vector<GifFrame>& frames) {
    // Zero is fully transparent, the state of the canvas before the first frame.
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width * height), 0);
    std::vector<std::vector<std::uint32_t>> shown;
    for (const GifFrame& f : frames) {
        const std::vector<std::uint32_t>& table =
            f.local_colours.empty() ? colours : f.local_colours;
        // Taken before drawing, because disposal 3 brings back exactly this state.
        const std::vector<std::uint32_t> before = canvas;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                const int screen_x = f.left + x, screen_y = f.top + y;
                const int index = f.indices[static_cast<std::size_t>(y * f.width + x)];
                // Clips at the right and bottom edges only, so left and top must not be negative.
                if (screen_x >= width || screen_y >= height) continue;
                // Without a control extension the transparent index has no effect, matching what
                // encode_gif writes.
                if ((f.control && index == f.transparent) ||
                    static_cast<std::size_t>(index) >= table.size())
                    continue;
                canvas[static_cast<std::size_t>(screen_y * width + screen_x)] =
                    0xFF000000u | table[static_cast<std::size_t>(index)];
            }
        }
        // Recorded before disposal, which affects only what later frames are drawn over.
        shown.push_back(canvas);
        const int disposal = f.control ? f.disposal : 0;
        if (disposal == 2) {
            // Clears the whole rectangle, including pixels the frame left undrawn, clipped to the
            // canvas: on a 3 × 3 canvas, a 2 × 2 frame at (2, 2) clears one pixel.
            for (int y = f.top; y < std::min(height, f.top + f.height); ++y)
                for (int x = f.left; x < std::min(width, f.left + f.width); ++x)
                    canvas[static_cast<std::size_t>(y * width + x)] = 0;
        } else if (disposal == 3) {
            canvas = before;
        }
    }
    return shown;
}

}  // namespace fixture
