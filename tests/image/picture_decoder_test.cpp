// The picture decoder picks BMP, PNG or GIF by the first bytes and nothing else.
#include <gtest/gtest.h>

#include "bmp_fixture.h"
#include "gif_fixture.h"
#include "icon_fixture.h"
#include "png_fixture.h"
#include "ui/image/image.h"

namespace {

// Each format yields its frames through the one entry point; anything else is empty.
TEST(DecodePicture, DispatchesBySignature) {
    fixture::BmpLayout bmp;
    bmp.width = 2;
    bmp.height = 1;
    bmp.pixels = fixture::pack_rows({{0xFF0000, 0x0000FF}}, 24);
    const ui::Picture from_bmp = ui::decode_picture(fixture::make_bmp(bmp));
    ASSERT_EQ(from_bmp.frame_count(), 1);
    EXPECT_EQ(ui::argb_pixels(from_bmp.frame(0)),
              (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF}));

    const ui::Image pattern = fixture::pattern_image(3, 3);
    const ui::Picture from_png = ui::decode_picture(fixture::encode_png(pattern));
    ASSERT_EQ(from_png.frame_count(), 1);
    EXPECT_EQ(from_png.frame(0).pixels, pattern.pixels);
    EXPECT_FALSE(from_png.animated());

    const ui::Picture from_gif = ui::decode_picture(fixture::encode_gif(
        2, 2, {0, 0xFFFFFF},
        {fixture::solid_frame(0, 0, 2, 2, 1), fixture::solid_frame(0, 0, 1, 1, 0)}));
    EXPECT_EQ(from_gif.frame_count(), 2);
    EXPECT_TRUE(from_gif.animated());

    const ui::Bytes icon = fixture::make_icon_file(1, {{fixture::encode_png(pattern)}});
    EXPECT_TRUE(ui::decode_picture(icon).empty());
    EXPECT_TRUE(ui::decode_picture(ui::ByteSpan{}).empty());
    EXPECT_TRUE(ui::decode_picture(ui::Bytes{'B', 'M'}).empty());
    EXPECT_TRUE(ui::decode_picture(ui::Bytes{'G', 'I', 'F', '8'}).empty());
}

}  // namespace
