// Reading the picture group: the fields and views of a valid group, and a table of
// damaged groups that must all be refused (and render nothing).
#include "assets/picture_group.h"

#include <gtest/gtest.h>

#include <functional>

#include "assets/picture_group_writer.h"
#include "assets/render_picture.h"
#include "group_fixture.h"

namespace {

// Five pictures of 3 × 2: colour bitmap 12 × 6 (stride 48) at 36, its pixels at 90..378;
// mask bitmap at 378, its colour table at 432 and bits at 440..464; 22 trailing bytes.
constexpr int kCount = 5, kWidth = 3, kHeight = 2;
// Each offset builds on the one before: an information header starts 14 bytes after its file
// header (36 + 14 = 50, 378 + 14 = 392), and the mask bits follow 40 header bytes and 8 of colour
// table (392 + 48 = 440). Six mask rows of 4 bytes then end at 464. These are literals, so
// changing the picture count or size means working them out again.
constexpr std::size_t kColourFile = 36, kColourInfo = 50, kMaskFile = 378, kMaskInfo = 392,
                      kMaskBits = 440, kEnd = 464;

// Returns a new group on each call, so a test can damage its copy without affecting another.
ui::Bytes small_group() {
    std::vector<ui::Image> pictures;
    for (int i = 0; i < kCount; ++i)
        pictures.push_back(fixture::numbered_picture(kWidth, kHeight, i));
    return assets::write_picture_group(pictures);
}

// Stores the low byte first and overwrites in place; the buffer must already reach at + 1, as
// nothing here checks or grows it.
void put16(ui::Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Negative fields go through their two's complement form: -6 is passed as 0xFFFFFFFA and stored as
// FA FF FF FF.
void put32(ui::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The fields come from the list header, and the bitmaps are views into the group itself.
TEST(ReadPictureGroup, ExposesFieldsAndViews) {
    const ui::Bytes bytes = small_group();
    // Fatal on purpose, since the fixed offsets below mean nothing if the writer's layout has
    // another size.
    ASSERT_EQ(bytes.size(), kEnd + 22);
    const auto g = assets::read_picture_group(bytes);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->count, kCount);
    // Five pictures plus four spare slots.
    EXPECT_EQ(g->capacity, 9);
    EXPECT_EQ(g->grow_step, 4);
    EXPECT_EQ(g->width, kWidth);
    EXPECT_EQ(g->height, kHeight);
    EXPECT_EQ(g->background, 0x00FFFFFFu);
    EXPECT_EQ(g->flags, 0x1021);
    EXPECT_EQ(g->overlays, (std::array<std::int16_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(g->colour.bits_per_pixel, 32);
    EXPECT_EQ(g->colour.stride, 48u);
    // Comparing addresses rather than contents is what proves that the reader hands out views and
    // not copies; the group therefore has to outlive them.
    EXPECT_EQ(g->colour.pixels.data(), bytes.data() + 90);
    EXPECT_EQ(g->colour.pixels.size(), 288u);
    ASSERT_TRUE(g->mask.has_value());
    EXPECT_EQ(g->mask->colour_table.data(), bytes.data() + 432);
    EXPECT_EQ(g->mask->colour_table.size(), 8u);
    EXPECT_EQ(g->mask->pixels.data(), bytes.data() + kMaskBits);
    // Picture 3 sits in column 3, so its bits start 3 × 3 = 9 bits into the grid row, beyond the
    // first byte.
    const assets::MaskRow row = g->mask_row(3, 1);
    EXPECT_EQ(row.first_bit, 9u);
    // The row's bytes start at the grid row, not at the picture. Pixel (0, 1) is in stored row 4,
    // at mask byte 440 + 4 × 4 + 9 / 8 = 457, so stepping back one byte gives the row start, 456.
    EXPECT_EQ(row.bytes.data(),
              bytes.data() + fixture::pixel_place(kCount, kWidth, kHeight, 3, 0, 1).mask_byte - 1);
}

// The reserved word and the bytes after the last bitmap are never interpreted, and a
// group without the mask flag has no mask.
TEST(ReadPictureGroup, SkipsReservedAndTrailingBytes) {
    ui::Bytes bytes = small_group();
    put32(bytes, 4, 0x12345678);
    // Exactly kEnd bytes is the shortest length accepted with a mask; the truncation test covers
    // the lengths below it.
    bytes.resize(kEnd);
    EXPECT_TRUE(assets::read_picture_group(bytes).has_value());
    // Non-zero filler, so a reader that tried to parse the tail would not find the zeros the
    // writer leaves there.
    bytes.resize(kEnd + 1000, 0xAB);
    EXPECT_TRUE(assets::read_picture_group(bytes).has_value());

    ui::Bytes no_mask = small_group();
    // Clears only the lowest bit of 0x1021, the mask flag, and leaves the colour depth bits alone.
    put16(no_mask, 26, 0x1020);
    // The colour bitmap ends at 378, so the group now stops right after it with no mask bytes
    // left.
    no_mask.resize(kMaskFile);
    const auto g = assets::read_picture_group(no_mask);
    ASSERT_TRUE(g.has_value());
    EXPECT_FALSE(g->mask.has_value());
}

// A group cut anywhere before the end of its last bitmap is refused.
TEST(ReadPictureGroup, EveryTruncationIsRefused) {
    const ui::Bytes bytes = small_group();
    for (std::size_t n = 0; n < kEnd; ++n) {
        const ui::Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(assets::read_picture_group(cut).has_value()) << "cut to " << n;
        // The error must be truncated even for cuts inside the tag or a header, so a short group
        // is never reported as a bad signature or field.
        EXPECT_EQ(assets::read_picture_group_checked(cut).error, ui::DecodeError::truncated)
            << "cut to " << n;
        EXPECT_TRUE(assets::render_picture(cut, 0).empty()) << "cut to " << n;
    }
}

// Each damaged field is refused with the error it is, and no picture number renders from it.
TEST(ReadPictureGroup, DamagedGroupsAreRefused) {
    struct Case {
        const char* name;
        ui::DecodeError error;  // what the reader says of it
        // Edits a valid group in place, and may shorten it as well as patch it.
        std::function<void(ui::Bytes&)> damage;
    };
    // Each case expects the error of the check that must catch it. Some values sit just past a
    // limit: capacity 13 needs four grid rows, 8 pixel rows where the bitmap has 6, while 12 would
    // still fit. Others provoke wrap-around: a 2^30-wide row takes 2^32 bytes, which is 0 in 32
    // bits. A 4-bit mask with colours used 0 implies 16 table entries, 64 bytes from 432 to 496,
    // past the group's 486, hence truncated and not a depth error.
    const std::vector<Case> cases = {
        {"only 8 bytes", ui::DecodeError::truncated, [](ui::Bytes& b) { b.resize(8); }},
        {"tag byte 0", ui::DecodeError::bad_signature, [](ui::Bytes& b) { b[0] = 'm'; }},
        {"tag byte 1", ui::DecodeError::bad_signature, [](ui::Bytes& b) { b[1] = 'J'; }},
        {"tag byte 2", ui::DecodeError::bad_signature, [](ui::Bytes& b) { b[2] = 'U'; }},
        {"tag byte 3", ui::DecodeError::bad_signature, [](ui::Bytes& b) { b[3] = 'M'; }},
        {"list magic", ui::DecodeError::bad_signature, [](ui::Bytes& b) { b[9] = 'M'; }},
        {"list version 1.0", ui::DecodeError::unsupported_header,
         [](ui::Bytes& b) { put16(b, 10, 0x0100); }},
        {"list version 1.2", ui::DecodeError::unsupported_header,
         [](ui::Bytes& b) { put16(b, 10, 0x0102); }},
        {"more pictures than slots", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put16(b, 12, 10); }},
        {"picture width 0", ui::DecodeError::empty_image, [](ui::Bytes& b) { put16(b, 18, 0); }},
        {"picture height 0", ui::DecodeError::empty_image, [](ui::Bytes& b) { put16(b, 20, 0); }},
        {"picture wider than the grid", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put16(b, 18, 4); }},
        {"capacity needs another grid row", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put16(b, 14, 13); }},
        {"flags say 24-bit colour", ui::DecodeError::unsupported_bit_depth,
         [](ui::Bytes& b) { put16(b, 26, 0x1019); }},
        {"flags say default colour", ui::DecodeError::unsupported_bit_depth,
         [](ui::Bytes& b) { put16(b, 26, 0x1001); }},
        {"colour bitmap of 24 bits", ui::DecodeError::unsupported_bit_depth,
         [](ui::Bytes& b) { put16(b, kColourInfo + 14, 24); }},
        {"colour bitmap of 33 bits", ui::DecodeError::unsupported_bit_depth,
         [](ui::Bytes& b) { put16(b, kColourInfo + 14, 33); }},
        {"colour file header tag", ui::DecodeError::bad_signature,
         [](ui::Bytes& b) { b[kColourFile] = 'C'; }},
        {"colour information header of 12 bytes", ui::DecodeError::unsupported_header,
         [](ui::Bytes& b) { put32(b, kColourInfo, 12); }},
        {"colour information header past the end", ui::DecodeError::truncated,
         [](ui::Bytes& b) { put32(b, kColourInfo, 0xFFFFFFF0); }},
        {"colour bitmap top-down", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put32(b, kColourInfo + 8, static_cast<std::uint32_t>(-6)); }},
        {"colour bitmap width 0", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put32(b, kColourInfo + 4, 0); }},
        {"colour bitmap 2^30 wide", ui::DecodeError::truncated,
         [](ui::Bytes& b) { put32(b, kColourInfo + 4, 0x40000000); }},
        {"colour bitmap (2^31 - 1) squared", ui::DecodeError::truncated,
         [](ui::Bytes& b) {
             // At 4 bytes a pixel this comes to just under 2^64 bytes, too much for a signed
             // 64-bit size.
             put32(b, kColourInfo + 4, 0x7FFFFFFF);
             put32(b, kColourInfo + 8, 0x7FFFFFFF);
         }},
        {"colour bitmap two planes", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put16(b, kColourInfo + 12, 2); }},
        {"colour bitmap compressed", ui::DecodeError::unsupported_compression,
         [](ui::Bytes& b) { put32(b, kColourInfo + 16, 3); }},
        {"mask flag without a mask", ui::DecodeError::truncated,
         [](ui::Bytes& b) { b.resize(kMaskFile); }},
        {"mask file header tag", ui::DecodeError::bad_signature,
         [](ui::Bytes& b) { b[kMaskFile + 1] = 'N'; }},
        {"mask of 8 bits", ui::DecodeError::truncated,
         [](ui::Bytes& b) { put16(b, kMaskInfo + 14, 8); }},
        {"mask of 4 bits", ui::DecodeError::truncated,
         [](ui::Bytes& b) { put16(b, kMaskInfo + 14, 4); }},
        {"mask narrower than the grid", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put32(b, kMaskInfo + 4, 11); }},
        {"mask shorter than the grid", ui::DecodeError::bad_header_field,
         [](ui::Bytes& b) { put32(b, kMaskInfo + 8, 4); }},
        {"mask of 3 colours at 1 bit", ui::DecodeError::bad_colour_table,
         [](ui::Bytes& b) { put32(b, kMaskInfo + 32, 3); }},
        {"mask colours used 2^32 - 1", ui::DecodeError::bad_colour_table,
         [](ui::Bytes& b) { put32(b, kMaskInfo + 32, 0xFFFFFFFF); }},
    };
    for (const Case& c : cases) {
        // Starts from an undamaged group each time, so errors cannot carry over from one case to
        // the next.
        ui::Bytes bytes = small_group();
        c.damage(bytes);
        EXPECT_FALSE(assets::read_picture_group(bytes).has_value()) << c.name;
        // The plain reader only shows that the group was refused; the checked one also shows that
        // it was refused for the intended reason.
        EXPECT_EQ(assets::read_picture_group_checked(bytes).error, c.error) << c.name;
        // Runs from -1 to 5, taking in the valid numbers 0 to 4 and one out of range on each side.
        for (std::int32_t n = -1; n <= kCount; ++n)
            EXPECT_TRUE(assets::render_picture(bytes, n).empty()) << c.name << " picture " << n;
    }
}

}  // namespace
