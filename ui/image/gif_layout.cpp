// The GIF block structure through the bounds-checked reader. It accepts the same record
// sequences as giflib's record reader, so that a frame decoder following a layout read
// here can meet nothing unexpected but damaged compressed data.
#include "gif_layout.h"

#include <algorithm>
#include <cstdint>

#include "byte_reader.h"
#include "image_limits.h"

namespace ui {

namespace {

constexpr std::uint8_t kImageIntroducer = 0x2C;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kColourTableFlag = 0x80;
constexpr std::uint8_t kLargestCodeSize = 8;

// Delays this short are shown at the pace browsers use instead.
constexpr int kShortestDelayCs = 2;

// What a frame counts against the animation's pixel budget at the least (32 × 32 pixels).
constexpr std::int64_t kLeastFrameCost = 1024;

// A colour table follows when the flags say so: 2^(n+1) entries of three bytes.
void skip_colour_table(ByteReader& r, std::uint8_t flags) {
    if ((flags & kColourTableFlag) != 0) r.skip(std::uint64_t{3} << ((flags & 0x07) + 1));
}

// Data sub-blocks, up to and including the empty one that ends them.
void skip_sub_blocks(ByteReader& r) {
    for (std::uint8_t size = r.u8(); size != 0; size = r.u8()) r.skip(size);
}

GifFrameControl read_control(ByteSpan block) {
    ByteReader r(block);
    const std::uint8_t packed = r.u8();
    const std::uint16_t delay_cs = r.u16();
    const std::uint8_t transparent = r.u8();
    GifFrameControl control;
    control.disposal = (packed >> 2) & 0x07;
    control.transparent = (packed & 0x01) != 0 ? transparent : -1;
    if (delay_cs >= kShortestDelayCs) control.delay_ms = delay_cs * 10;
    return control;
}

}  // namespace

GifLayout read_gif_layout(ByteSpan file) {
    ByteReader r(file);
    r.expect("GIF");
    r.skip(3);  // the version, which giflib does not check either
    GifLayout layout;
    const std::int64_t width = r.u16();
    const std::int64_t height = r.u16();
    check_image_size(width, height);
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    const std::uint8_t screen_flags = r.u8();
    r.skip(2);  // background colour and aspect ratio
    skip_colour_table(r, screen_flags);
    const bool global_colours = (screen_flags & kColourTableFlag) != 0;

    // Decoding and composing stay within the pixel limit over the whole animation; every
    // frame costs at least as much as a small one, which also bounds the frame count.
    std::int64_t budget = kMaxImagePixels;
    GifFrameControl control;
    for (;;) {
        const std::uint8_t introducer = r.u8();
        if (introducer == kTrailer) break;
        if (introducer == kExtensionIntroducer) {
            const std::uint8_t label = r.u8();
            const std::uint8_t size = r.u8();
            if (size == 0) continue;
            const ByteSpan first_block = r.bytes(size);
            if (label == kGraphicControlLabel) control = read_control(first_block);
            skip_sub_blocks(r);
            continue;
        }
        if (introducer != kImageIntroducer)
            throw ParseError(DecodeError::bad_record, "unknown GIF record");

        r.skip(4);  // left and top: any place, the part outside the screen is not shown
        const std::int64_t frame_width = r.u16();
        const std::int64_t frame_height = r.u16();
        const std::uint8_t flags = r.u8();
        skip_colour_table(r, flags);
        check_image_size(frame_width, frame_height);
        budget -= std::max(frame_width * frame_height + width * height, kLeastFrameCost);
        if (budget < 0) throw ParseError(DecodeError::too_large, "animation over the pixel budget");
        if (!global_colours && (flags & kColourTableFlag) == 0)
            throw ParseError(DecodeError::bad_colour_table, "frame without colour table");
        if (r.u8() > kLargestCodeSize)
            throw ParseError(DecodeError::bad_lzw_data, "code size over 8 bits");
        skip_sub_blocks(r);
        layout.frames.push_back(control);
        control = GifFrameControl{};
    }
    if (layout.frames.empty()) throw ParseError(DecodeError::no_image, "GIF without frames");
    return layout;
}

}  // namespace ui
