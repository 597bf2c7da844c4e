// Animated GIF decoding: composition onto the logical screen with disposal, transparency,
// offsets, interlacing and delays; and damaged files.
#include <gtest/gtest.h>

#include <functional>

#include "gif_fixture.h"
#include "ui/image/checked_decoders.h"
#include "ui/image/image.h"

namespace {

// Frame f, decoded first along with those before it, as a painter moving through the
// animation has it.
const ui::Image& decoded(ui::Picture& p, int f) {
    p.decode_through(f);
    return p.frame(f);
}

using fixture::encode_gif;
using fixture::GifFrame;
using fixture::solid_frame;
using ui::DecodeError;

// Global colour table: 0 black, 1 red, 2 green, 3 blue.
const std::vector<std::uint32_t> kColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr std::uint32_t kClear = 0x00000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                        kBlue = 0xFF0000FF, kBlack = 0xFF000000;

std::uint32_t pixel(ui::Picture& p, int frame, int x, int y) {
    return decoded(p, frame).at(x, y);
}

// A single frame fills the screen with its colours and is opaque where drawn.
TEST(DecodeGif, SingleFrameCoversTheScreen) {
    GifFrame f = solid_frame(0, 0, 4, 3, 1);
    f.indices[5] = 3;
    ui::Picture p = ui::decode_gif(encode_gif(4, 3, kColours, {f}));
    ASSERT_EQ(p.frame_count(), 1);
    EXPECT_EQ(p.width(), 4);
    EXPECT_EQ(p.height(), 3);
    EXPECT_EQ(pixel(p, 0, 0, 0), kRed);
    EXPECT_EQ(pixel(p, 0, 1, 1), kBlue);
    EXPECT_EQ(pixel(p, 0, 3, 2), kRed);
}

// Delays are ten times the centiseconds stored, except that 0 and 1 (and a missing
// graphic control) mean 100 ms, as browsers show them.
TEST(DecodeGif, DelaysFollowBrowsers) {
    struct Case {
        bool control;
        int delay_cs;
        int delay_ms;
    };
    for (const Case c : {Case{true, 0, 100}, Case{true, 1, 100}, Case{true, 2, 20},
                         Case{true, 4, 40}, Case{true, 50, 500}, Case{false, 0, 100}}) {
        GifFrame f = solid_frame(0, 0, 2, 2, 1);
        f.control = c.control;
        f.delay_cs = c.delay_cs;
        ui::Picture p = ui::decode_gif(encode_gif(2, 2, kColours, {f, f}));
        ASSERT_EQ(p.frame_count(), 2);
        EXPECT_EQ(p.delay_ms(0), c.delay_ms) << c.delay_cs;
    }
}

// A transparent index leaves what lies beneath; a smaller frame draws only its rectangle;
// the screen starts fully transparent.
TEST(DecodeGif, TransparencyAndOffsetsCompose) {
    GifFrame first = solid_frame(0, 0, 3, 3, 1);
    first.disposal = 1;
    GifFrame second = solid_frame(1, 1, 2, 2, 2);
    second.transparent = 0;
    second.indices[0] = 0;  // its top-left pixel lets the red show through
    ui::Picture p = ui::decode_gif(encode_gif(4, 4, kColours, {first, second}));
    ASSERT_EQ(p.frame_count(), 2);
    EXPECT_EQ(pixel(p, 0, 3, 3), kClear);
    EXPECT_EQ(pixel(p, 1, 0, 0), kRed);
    EXPECT_EQ(pixel(p, 1, 1, 1), kRed);
    EXPECT_EQ(pixel(p, 1, 2, 1), kGreen);
    EXPECT_EQ(pixel(p, 1, 2, 2), kGreen);
    EXPECT_EQ(pixel(p, 1, 3, 3), kClear);
}

// Disposal 2 clears the frame's rectangle to transparent before the next frame; disposal
// 3 restores what was there before the frame; disposal 1 keeps it.
TEST(DecodeGif, DisposalMethodsPrepareTheNextFrame) {
    GifFrame base = solid_frame(0, 0, 4, 4, 2);
    base.disposal = 1;
    GifFrame to_background = solid_frame(0, 0, 2, 2, 1);
    to_background.disposal = 2;
    GifFrame to_previous = solid_frame(2, 0, 2, 2, 1);
    to_previous.disposal = 3;
    GifFrame kept = solid_frame(0, 2, 2, 2, 3);
    kept.disposal = 1;
    const GifFrame last = solid_frame(3, 3, 1, 1, 0);
    ui::Picture p =
        ui::decode_gif(encode_gif(4, 4, kColours, {base, to_background, to_previous, kept, last}));
    ASSERT_EQ(p.frame_count(), 5);
    EXPECT_EQ(pixel(p, 1, 0, 0), kRed);
    EXPECT_EQ(pixel(p, 2, 0, 0), kClear);  // cleared after frame 1
    EXPECT_EQ(pixel(p, 2, 2, 0), kRed);
    EXPECT_EQ(pixel(p, 3, 2, 0), kGreen);  // restored after frame 2
    EXPECT_EQ(pixel(p, 3, 0, 2), kBlue);
    EXPECT_EQ(pixel(p, 4, 0, 2), kBlue);  // kept after frame 3
    EXPECT_EQ(pixel(p, 4, 3, 3), kBlack);
    EXPECT_EQ(pixel(p, 4, 0, 0), kClear);
}

// Interlaced rows land on their own lines; a local colour table replaces the global one;
// the part of a frame outside the screen is not drawn.
TEST(DecodeGif, InterlacingLocalColoursAndClipping) {
    GifFrame interlaced;
    interlaced.width = 1;
    interlaced.height = 10;
    interlaced.interlaced = true;
    for (std::uint8_t y = 0; y < 10; ++y) interlaced.indices.push_back(y % 4);
    GifFrame local = solid_frame(1, 0, 2, 1, 1);
    local.local_colours = {0x000000, 0x123456};
    GifFrame outside = solid_frame(2, 8, 4, 4, 3);
    ui::Picture p = ui::decode_gif(encode_gif(3, 10, kColours, {interlaced, local, outside}));
    ASSERT_EQ(p.frame_count(), 3);
    const std::uint32_t expected[] = {kBlack, kRed, kGreen, kBlue};
    for (int y = 0; y < 10; ++y) EXPECT_EQ(pixel(p, 0, 0, y), expected[y % 4]) << y;
    EXPECT_EQ(pixel(p, 1, 1, 0), 0xFF123456u);
    EXPECT_EQ(pixel(p, 2, 2, 9), kBlue);
    EXPECT_EQ(pixel(p, 2, 0, 9), kRed);  // the interlaced frame's row 9, kept
    EXPECT_EQ(pixel(p, 2, 1, 9), kClear);
}

// Every frame counts at least 32 × 32 pixels against the animation's 2^26-pixel budget,
// so 65536 tiny frames decode and one more is refused.
TEST(DecodeGif, FrameCountIsBoundedByThePixelBudget) {
    const std::vector<GifFrame> frames(65536, solid_frame(0, 0, 1, 1, 1));
    EXPECT_EQ(ui::decode_gif(encode_gif(1, 1, kColours, frames)).frame_count(), 65536);
    std::vector<GifFrame> one_more = frames;
    one_more.push_back(solid_frame(0, 0, 1, 1, 2));
    EXPECT_EQ(ui::decode_gif_checked(encode_gif(1, 1, kColours, one_more)).error,
              DecodeError::too_large);
}

// A file cut short anywhere, trailer included, gives an empty picture, truncated.
TEST(DecodeGif, EveryTruncationIsEmpty) {
    GifFrame f = solid_frame(0, 0, 3, 3, 1);
    f.indices[4] = 2;
    const ui::Bytes file = encode_gif(3, 3, kColours, {f, solid_frame(1, 1, 1, 1, 3)});
    ASSERT_EQ(ui::decode_gif(file).frame_count(), 2);
    for (std::size_t n = 0; n < file.size(); ++n) {
        const ui::Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_TRUE(ui::decode_gif(cut).empty()) << "cut to " << n;
        EXPECT_EQ(ui::decode_gif_checked(cut).error, DecodeError::truncated) << "cut to " << n;
    }
}

void put16(ui::Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Damaged sizes, records and data give an empty picture and the error that names the
// fault; oversized screens and animations are refused before their pixels are decoded.
TEST(DecodeGif, DamagedFilesAreEmpty) {
    const ui::Bytes valid = encode_gif(3, 3, kColours, {solid_frame(0, 0, 3, 3, 1)});
    // Header 6, screen descriptor 7, colour table 12, graphic control 8: the image
    // descriptor starts at 33 with its width at 38 and height at 40.
    constexpr std::size_t kScreen = 6, kImage = 33;
    ASSERT_EQ(valid[kImage], 0x2C);
    struct Case {
        const char* name;
        DecodeError expected;
        std::function<void(ui::Bytes&)> damage;
    };
    const std::vector<Case> cases = {
        {"signature", DecodeError::bad_signature, [](ui::Bytes& b) { b[0] = 'J'; }},
        {"screen width 0", DecodeError::empty_image, [](ui::Bytes& b) { put16(b, kScreen, 0); }},
        {"screen height 0", DecodeError::empty_image,
         [](ui::Bytes& b) { put16(b, kScreen + 2, 0); }},
        {"screen over 16384 wide", DecodeError::too_large,
         [](ui::Bytes& b) { put16(b, kScreen, 20000); }},
        {"screen over 2^26 pixels", DecodeError::too_large,
         [](ui::Bytes& b) {
             put16(b, kScreen, 16384);
             put16(b, kScreen + 2, 4097);
         }},
        {"animation over the pixel budget", DecodeError::too_large,
         [](ui::Bytes& b) {
             put16(b, kScreen, 8192);
             put16(b, kScreen + 2, 8192);
             put16(b, kImage + 5, 8192);
             put16(b, kImage + 7, 8192);
         }},
        {"frame over 16384 wide", DecodeError::too_large,
         [](ui::Bytes& b) { put16(b, kImage + 5, 20000); }},
        {"frame larger than its data", DecodeError::bad_lzw_data,
         [](ui::Bytes& b) { put16(b, kImage + 7, 300); }},
        {"unknown record", DecodeError::bad_record, [](ui::Bytes& b) { b[kImage] = 0x99; }},
        // Without the flag, the table's bytes are read as the next record.
        {"no colour table", DecodeError::bad_record, [](ui::Bytes& b) { b[kScreen + 4] &= 0x7F; }},
        {"code size 0", DecodeError::bad_lzw_data, [](ui::Bytes& b) { b[kImage + 10] = 0; }},
        {"code size 12", DecodeError::bad_lzw_data, [](ui::Bytes& b) { b[kImage + 10] = 12; }},
        {"no frames", DecodeError::no_image,
         [](ui::Bytes& b) {
             b.resize(kImage);
             b.push_back(0x3B);
         }},
    };
    for (const Case& c : cases) {
        ui::Bytes file = valid;
        c.damage(file);
        EXPECT_TRUE(ui::decode_gif(file).empty()) << c.name;
        const ui::Decoded<ui::Picture> checked = ui::decode_gif_checked(file);
        EXPECT_EQ(checked.error, c.expected) << c.name << ": " << checked.message;
    }
}

}  // namespace
