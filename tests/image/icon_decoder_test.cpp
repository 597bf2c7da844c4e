// Icon and cursor files: PNG and bitmap entries, the AND mask, the largest entry, the hot
// spot, and damaged directories and entries.
#include <gtest/gtest.h>

#include <functional>

#include "bmp_fixture.h"
#include "icon_fixture.h"
#include "png_fixture.h"
#include "ui/image/checked_decoders.h"
#include "ui/image/image.h"

namespace {

using fixture::icon_dib_32;
using fixture::IconEntry;
using fixture::make_icon_file;
using ui::DecodeError;

constexpr std::uint16_t kIcon = 1, kCursor = 2;

ui::Image solid(int width, int height, std::uint32_t argb) {
    ui::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
    return image;
}

// A PNG entry of a non-square size decodes to that PNG's pixels.
TEST(DecodeIcon, ReadsAPngEntry) {
    const ui::Image source = fixture::pattern_image(128, 140);
    const ui::Image image =
        ui::decode_icon(make_icon_file(kIcon, {{fixture::encode_png(source), 128, 140, 1, 32}}));
    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.height, 140);
    EXPECT_EQ(image.pixels, source.pixels);
}

// Of several entries, the one with the most pixels is returned, whatever its format.
TEST(DecodeIcon, ReturnsTheLargestEntry) {
    const ui::Image large = fixture::pattern_image(48, 48);
    const ui::Image image = ui::decode_icon(
        make_icon_file(kIcon, {{icon_dib_32(solid(16, 16, 0xFF112233)), 16, 16, 1, 32},
                               {fixture::encode_png(large), 48, 48, 1, 32},
                               {icon_dib_32(solid(32, 32, 0xFF445566)), 32, 32, 1, 32}}));
    EXPECT_EQ(image.width, 48);
    EXPECT_EQ(image.pixels, large.pixels);
}

// Declared sizes beyond the limits, up to 2^32 - 1 on a side, make the entry the largest
// and the icon empty, without overflowing the comparison: the PNG entry is the one read,
// and libpng refuses it.
TEST(DecodeIcon, HugeDeclaredSizesAreRefused) {
    ui::Bytes png = fixture::encode_png(fixture::pattern_image(4, 4));
    for (std::size_t i = 16; i < 24; ++i) png[i] = 0xEF;  // IHDR width and height
    fixture::fix_chunk_crc(png, fixture::find_chunk(png, "IHDR"));
    const ui::Bytes file = make_icon_file(
        kIcon, {{icon_dib_32(solid(2, 2, 0xFF000000))}, {png}, {icon_dib_32(solid(3, 3, 0))}});
    const ui::Decoded<ui::Image> icon = ui::decode_icon_checked(file);
    EXPECT_TRUE(icon.value.empty());
    EXPECT_EQ(icon.error, DecodeError::damaged_png) << icon.message;
    EXPECT_NE(icon.message.find("out of range"), std::string::npos) << icon.message;
}

// A 32-bit bitmap with alpha keeps its alpha and ignores the AND mask; without alpha the
// AND mask makes its set pixels transparent; an 8-bit bitmap uses the mask too.
TEST(DecodeIcon, AppliesTheAndMaskOnlyWithoutAlpha) {
    const std::vector<std::vector<int>> mask = {{1, 0}, {0, 1}};
    ui::Image with_alpha = solid(2, 2, 0x80102030);
    EXPECT_EQ(ui::decode_icon(make_icon_file(kIcon, {{icon_dib_32(with_alpha, mask)}})).pixels,
              with_alpha.pixels);

    const ui::Image no_alpha = solid(2, 2, 0x00102030);
    EXPECT_EQ(ui::decode_icon(make_icon_file(kIcon, {{icon_dib_32(no_alpha, mask)}})).pixels,
              (std::vector<std::uint32_t>{0, 0xFF102030, 0xFF102030, 0}));

    fixture::BmpLayout s;
    s.width = 2;
    s.height = 4;
    s.bits = 8;
    s.palette.assign(256, 0x00AABBCC);
    s.pixels = fixture::pack_rows({{0, 0}, {0, 0}}, 8);
    const ui::Bytes bits = fixture::pack_rows({{0, 1}, {0, 0}}, 1);
    s.pixels.insert(s.pixels.end(), bits.begin(), bits.end());
    EXPECT_EQ(ui::decode_icon(make_icon_file(kIcon, {{fixture::make_dib(s), 2, 2, 1, 8}})).pixels,
              (std::vector<std::uint32_t>{0xFFAABBCC, 0, 0xFFAABBCC, 0xFFAABBCC}));
}

// A 32-bit bitmap whose AND mask was left out still decodes.
TEST(DecodeIcon, AcceptsAThirtyTwoBitEntryWithoutMask) {
    const ui::Image source = solid(3, 2, 0xC0FFEE00);
    const ui::Image image =
        ui::decode_icon(make_icon_file(kIcon, {{icon_dib_32(source, {}, false)}}));
    EXPECT_EQ(image.pixels, source.pixels);
}

// A cursor returns its first image and the hot spot from the directory entry; a hot spot
// outside the image is pulled onto its edge.
TEST(DecodeCursor, ReadsTheHotSpot) {
    const ui::Image hand = fixture::pattern_image(32, 32);
    const ui::Cursor cursor = ui::decode_cursor(
        make_icon_file(kCursor, {{icon_dib_32(hand), 32, 32, 6, 0},
                                 {icon_dib_32(solid(48, 48, 0xFF000000)), 48, 48, 1, 1}}));
    EXPECT_EQ(cursor.image.width, 32);
    EXPECT_EQ(cursor.image.pixels, hand.pixels);
    EXPECT_EQ(cursor.hot_x, 6);
    EXPECT_EQ(cursor.hot_y, 0);

    const ui::Cursor outside =
        ui::decode_cursor(make_icon_file(kCursor, {{icon_dib_32(hand), 32, 32, 40, 500}}));
    EXPECT_EQ(outside.hot_x, 31);
    EXPECT_EQ(outside.hot_y, 31);
}

// An icon is not a cursor and a cursor is not an icon.
TEST(DecodeIcon, TypesAreNotInterchangeable) {
    const ui::Bytes dib = icon_dib_32(solid(4, 4, 0xFF0000FF));
    EXPECT_EQ(ui::decode_icon_checked(make_icon_file(kCursor, {{dib}})).error,
              DecodeError::bad_signature);
    EXPECT_EQ(ui::decode_cursor_checked(make_icon_file(kIcon, {{dib}})).error,
              DecodeError::bad_signature);
}

// A file cut short anywhere gives an empty result, truncated, for bitmap and PNG entries
// alike.
TEST(DecodeIcon, EveryTruncationIsEmpty) {
    const ui::Bytes files[] = {
        make_icon_file(kIcon, {{icon_dib_32(solid(3, 3, 0x00FFFFFF), {{1}})}}),
        make_icon_file(kIcon, {{fixture::encode_png(fixture::pattern_image(5, 4))}}),
    };
    for (const ui::Bytes& file : files) {
        ASSERT_FALSE(ui::decode_icon(file).empty());
        for (std::size_t n = 0; n < file.size(); ++n) {
            const ui::Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            const ui::Decoded<ui::Image> icon = ui::decode_icon_checked(cut);
            EXPECT_TRUE(icon.value.empty()) << "cut to " << n;
            EXPECT_EQ(icon.error, DecodeError::truncated) << "cut to " << n;
        }
    }
    const ui::Bytes cursor =
        make_icon_file(kCursor, {{icon_dib_32(solid(3, 3, 0xFF00FF00)), 3, 3, 1, 1}});
    for (std::size_t n = 0; n < cursor.size(); ++n) {
        const ui::Bytes cut(cursor.begin(), cursor.begin() + static_cast<std::ptrdiff_t>(n));
        const ui::Decoded<ui::Cursor> decoded = ui::decode_cursor_checked(cut);
        EXPECT_TRUE(decoded.value.empty()) << "cursor cut to " << n;
        EXPECT_EQ(decoded.error, DecodeError::truncated) << "cursor cut to " << n;
    }
}

void put32(ui::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Damaged directories and entries give an empty result and the error that names the
// fault; a PNG entry's carries libpng's own words.
TEST(DecodeIcon, DamagedFilesAreEmpty) {
    const ui::Bytes valid = make_icon_file(kIcon, {{icon_dib_32(solid(2, 2, 0xFF00FF00))}});
    ASSERT_TRUE(ui::decode_icon_checked(valid).ok());
    // Directory: reserved 0, type 2, count 4; entry: size at 14, offset at 18; the bitmap
    // starts at 22 with its height at 30.
    struct Case {
        const char* name;
        DecodeError expected;
        std::function<void(ui::Bytes&)> damage;
    };
    const std::vector<Case> cases = {
        {"reserved word", DecodeError::bad_signature, [](ui::Bytes& b) { b[0] = 1; }},
        {"unknown type", DecodeError::bad_signature, [](ui::Bytes& b) { b[2] = 3; }},
        {"no entries", DecodeError::no_image, [](ui::Bytes& b) { b[4] = 0; }},
        {"more entries than the file holds", DecodeError::bad_offset,
         [](ui::Bytes& b) { b[4] = 9; }},
        {"entry inside the directory", DecodeError::bad_offset,
         [](ui::Bytes& b) { put32(b, 18, 6); }},
        {"entry past the end", DecodeError::truncated, [](ui::Bytes& b) { put32(b, 14, 1000); }},
        {"entry offset and size at 2^32 - 1", DecodeError::bad_offset,
         [](ui::Bytes& b) {
             put32(b, 14, 0xFFFFFFFF);
             put32(b, 18, 0xFFFFFFFF);
         }},
        {"odd doubled height", DecodeError::bad_header_field,
         [](ui::Bytes& b) { put32(b, 30, 3); }},
        {"top-down bitmap", DecodeError::bad_header_field,
         [](ui::Bytes& b) { put32(b, 30, static_cast<std::uint32_t>(-4)); }},
        {"height not doubled", DecodeError::truncated, [](ui::Bytes& b) { put32(b, 30, 8); }},
        {"empty entry", DecodeError::truncated, [](ui::Bytes& b) { put32(b, 14, 0); }},
    };
    for (const Case& c : cases) {
        ui::Bytes file = valid;
        c.damage(file);
        const ui::Decoded<ui::Image> icon = ui::decode_icon_checked(file);
        EXPECT_TRUE(icon.value.empty()) << c.name;
        EXPECT_EQ(icon.error, c.expected) << c.name << ": " << icon.message;
    }

    ui::Bytes png = fixture::encode_png(fixture::pattern_image(4, 4));
    png[png.size() - 20] ^= 0xFF;  // inside the image data
    const ui::Decoded<ui::Image> damaged_png =
        ui::decode_icon_checked(make_icon_file(kIcon, {{png}}));
    EXPECT_TRUE(damaged_png.value.empty());
    EXPECT_EQ(damaged_png.error, DecodeError::damaged_png);
    EXPECT_NE(damaged_png.message.find("IDAT: incorrect data check"), std::string::npos)
        << damaged_png.message;

    fixture::BmpLayout no_mask;
    no_mask.width = 2;
    no_mask.height = 4;
    no_mask.bits = 24;
    no_mask.pixels = fixture::pack_rows({{0, 0}, {0, 0}}, 24);
    EXPECT_EQ(ui::decode_icon_checked(make_icon_file(kIcon, {{fixture::make_dib(no_mask)}})).error,
              DecodeError::truncated);
}

}  // namespace
