// The 24-bit BMP files the renderer produces.
#include "assets/bmp24_writer.h"

#include <gtest/gtest.h>

namespace {

// A 300 × 300 file: the exact file and information headers, with room for its 270,054 bytes.
TEST(Bmp24Headers, HeadersAreExact) {
    const ui::Bytes headers = assets::bmp24_headers(300, 300);
    EXPECT_GE(headers.capacity(), 270'054u);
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
}

// Rows are padded to whole words: widths 1, 4 and 5 give strides 4, 12 and 16, and the
// headers count the padded rows.
TEST(Bmp24Headers, PadsRowsToWords) {
    struct Case {
        std::uint32_t width;
        std::size_t stride;
    };
    for (const Case c : {Case{1, 4}, Case{4, 12}, Case{5, 16}}) {
        EXPECT_EQ(assets::bmp24_stride(c.width), c.stride);
        const ui::Bytes headers = assets::bmp24_headers(c.width, 3);
        ASSERT_EQ(headers.size(), 54u);
        EXPECT_EQ(headers[2], 54 + 3 * c.stride) << "file size, " << c.width;
        EXPECT_EQ(headers[34], 3 * c.stride) << "image size, " << c.width;
    }
}

// Sizes a BMP file cannot hold give an empty result.
TEST(Bmp24Headers, RefusesImpossibleSizes) {
    EXPECT_TRUE(assets::bmp24_headers(0, 1).empty());
    EXPECT_TRUE(assets::bmp24_headers(1, 0).empty());
    EXPECT_TRUE(assets::bmp24_headers(0x80000000u, 1).empty());
    EXPECT_TRUE(assets::bmp24_headers(40000, 40000).empty());
}

}  // namespace
