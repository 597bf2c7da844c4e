// The pictures built into the program: the picture group in its stored layout and the
// window definition's pictures in their stated formats and sizes.
#include "assets/embedded.h"

#include <gtest/gtest.h>

#include "assets/render_picture.h"
#include "stored_layout.h"
#include "ui/image/image.h"

namespace {

std::uint32_t rendered(const ui::Image& image, int x, int y) {
    return image.at(x, y) & 0xFFFFFF;
}

// The embedded group is 16,341,774 bytes laid out exactly as stored.
TEST(EmbeddedGroup, MatchesTheStoredLayout) {
    fixture::expect_stored_layout(assets::picture_group());
}

// Each of the 37 pictures renders to a 300 × 300 file; 37 is past the last one.
TEST(EmbeddedGroup, EveryPictureRenders) {
    for (std::int32_t n = 0; n < 37; ++n) {
        const ui::Bytes file = assets::render_picture(assets::picture_group(), n);
        ASSERT_EQ(file.size(), 270'054u) << n;
        const ui::Image image = ui::decode_bmp(file);
        EXPECT_EQ(image.width, 300) << n;
        EXPECT_EQ(image.height, 300) << n;
    }
    EXPECT_TRUE(assets::render_picture(assets::picture_group(), 37).empty());
    EXPECT_TRUE(assets::render_picture(assets::picture_group(), -1).empty());
}

// Picture 0 is a white field inside a two-pixel frame: a dark outer ring and a lighter
// inner one, on all four edges.
TEST(EmbeddedGroup, PictureZeroIsWhiteWithAGreyFrame) {
    const ui::Image image = ui::decode_bmp(assets::render_picture(assets::picture_group(), 0));
    ASSERT_EQ(image.width, 300);
    int not_white = 0;
    for (int y = 2; y < 298; ++y)
        for (int x = 2; x < 298; ++x) not_white += rendered(image, x, y) != 0xFFFFFF;
    EXPECT_EQ(not_white, 0);
    for (const auto [x, y, inner_x, inner_y] :
         {std::array{150, 0, 150, 1}, std::array{0, 150, 1, 150}, std::array{299, 150, 298, 150},
          std::array{150, 299, 150, 298}}) {
        const std::uint32_t outer = rendered(image, x, y),
                            inner = rendered(image, inner_x, inner_y);
        const int outer_grey = static_cast<int>(outer & 0xFF),
                  inner_grey = static_cast<int>(inner & 0xFF);
        EXPECT_EQ(outer, (outer & 0xFF) * 0x010101u) << x << "," << y << " is grey";
        EXPECT_EQ(inner, (inner & 0xFF) * 0x010101u) << inner_x << "," << inner_y << " is grey";
        EXPECT_LT(outer_grey, inner_grey) << "outer ring darker";
        EXPECT_LT(inner_grey, 0xFF) << "inner ring not white";
        EXPECT_NEAR(outer_grey, (221 * 0x21 + 34 * 255) / 255, 12) << "dark grey at alpha 221";
    }
}

// Over red, a digit's transparent corner field turns red while a letter's stays near-white.
TEST(EmbeddedGroup, DigitFieldsFollowTheBackgroundAndLetterFieldsDoNot) {
    const ui::Image digit =
        ui::decode_bmp(assets::render_picture(assets::picture_group(), 1, 0x000000FF));
    const ui::Image letter =
        ui::decode_bmp(assets::render_picture(assets::picture_group(), 36, 0x000000FF));
    ASSERT_FALSE(digit.empty());
    ASSERT_FALSE(letter.empty());
    EXPECT_EQ(rendered(digit, 4, 4), 0xFF0000u);
    const std::uint32_t field = rendered(letter, 4, 4);
    EXPECT_GE(field >> 16, 0xF0u);
    EXPECT_GE((field >> 8) & 0xFF, 0xF0u);
    EXPECT_GE(field & 0xFF, 0xF0u);
}

// The window icon, fingerprint, logo and hand pointer decode to their stated sizes.
TEST(EmbeddedPictures, DecodeToTheirStatedFormatsAndSizes) {
    const ui::Image icon = ui::decode_icon(assets::window_icon());
    EXPECT_EQ(icon.width, 128);
    EXPECT_EQ(icon.height, 140);

    const ui::Picture fingerprint = ui::decode_picture(assets::fingerprint());
    ASSERT_EQ(fingerprint.frame_count(), 37);
    EXPECT_EQ(fingerprint.width(), 400);
    EXPECT_EQ(fingerprint.height(), 400);
    for (int i = 0; i < fingerprint.frame_count(); ++i) EXPECT_EQ(fingerprint.delay_ms(i), 40);

    const ui::Picture logo = ui::decode_picture(assets::logo());
    EXPECT_EQ(logo.width(), 1024);
    EXPECT_EQ(logo.height(), 1015);

    const ui::Cursor hand = ui::decode_cursor(assets::hand_cursor());
    EXPECT_EQ(hand.image.width, 32);
    EXPECT_EQ(hand.image.height, 32);
    EXPECT_EQ(hand.hot_x, 6);
    EXPECT_EQ(hand.hot_y, 0);
}

}  // namespace
