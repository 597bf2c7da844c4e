// The 24-bit BMP files the renderer produces.
#include "assets/bmp24_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 300 × 300 file: 270,054 bytes, the exact file and information headers, zeroed rows.
TEST(MakeBmp24, HeadersAreExact) {
    const ui::Bytes file = assets::make_bmp24(300, 300);
    ASSERT_EQ(file.size(), 270'054u);
    const ui::Bytes headers(file.begin(), file.begin() + 54);
    const ui::Bytes expected = {
        'B',  'M',  0xE6, 0x1E, 0x04, 0x00,        // file size 270,054
        0,    0,    0,    0,                       // reserved
        54,   0,    0,    0,                       // pixel offset
        40,   0,    0,    0,                       // information header size
        0x2C, 0x01, 0,    0,    0x2C, 0x01, 0, 0,  // 300 × 300, bottom-up
        1,    0,    24,   0,                       // planes, bits per pixel
        0,    0,    0,    0,                       // no compression
        0xB0, 0x1E, 0x04, 0x00,                    // image size 270,000
        0,    0,    0,    0,    0,    0,    0, 0,  // resolutions
        0,    0,    0,    0,    0,    0,    0, 0,  // colours used, important
    };
    EXPECT_EQ(headers, expected);
    EXPECT_TRUE(std::all_of(file.begin() + 54, file.end(), [](std::uint8_t b) { return b == 0; }));
}

// Rows are padded to whole words: widths 1, 4 and 5 give strides 4, 12 and 16.
TEST(MakeBmp24, PadsRowsToWords) {
    struct Case {
        std::uint32_t width;
        std::size_t stride;
    };
    for (const Case c : {Case{1, 4}, Case{4, 12}, Case{5, 16}}) {
        EXPECT_EQ(assets::bmp24_stride(c.width), c.stride);
        EXPECT_EQ(assets::make_bmp24(c.width, 3).size(), 54 + 3 * c.stride) << c.width;
    }
}

// Sizes a BMP file cannot hold give an empty result.
TEST(MakeBmp24, RefusesImpossibleSizes) {
    EXPECT_TRUE(assets::make_bmp24(0, 1).empty());
    EXPECT_TRUE(assets::make_bmp24(1, 0).empty());
    EXPECT_TRUE(assets::make_bmp24(0x80000000u, 1).empty());
    EXPECT_TRUE(assets::make_bmp24(40000, 40000).empty());
}

}  // namespace
