// The scaler the Win32 canvas draws pictures with: premultiplied output, exact at the
// natural size, solid areas stay solid at any size, and transparent pixels lend no colour.
#include "ui/image/picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ui::scale_premultiplied;
using ui::scale_straight;

std::uint32_t channel(std::uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// At its own size a picture only becomes premultiplied.
TEST(PictureScaler, NaturalSizePremultipliesOnly) {
    const std::vector<std::uint32_t> source{0xFF102030, 0x80FF0000, 0x00FFFFFF, 0xFF000000};
    const auto out = scale_premultiplied(source, 2, 2, 2, 2);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFF102030, 0x80800000, 0x00000000, 0xFF000000}));
}

// A solid colour stays exactly that colour, edges included, shrunk or enlarged.
TEST(PictureScaler, SolidColourStaysSolid) {
    const std::vector<std::uint32_t> source(9 * 7, 0xFF3366CC);
    for (const auto& [w, h] :
         {std::pair{4, 3}, std::pair{1, 1}, std::pair{20, 31}, std::pair{9, 2}}) {
        const auto out = scale_premultiplied(source, 9, 7, w, h);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(w * h));
        for (const std::uint32_t p : out) ASSERT_EQ(p, 0xFF3366CCu) << w << " x " << h;
    }
}

// Shrinking averages: black and white halves make mid-grey.
TEST(PictureScaler, ShrinkingAveragesWhatEachPixelCovers) {
    const std::vector<std::uint32_t> source{0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
    const auto out = scale_premultiplied(source, 2, 2, 1, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(channel(out[0], 24), 255u);
    for (const int shift : {16, 8, 0}) EXPECT_NEAR(channel(out[0], shift), 128, 1);
}

// A fully transparent red pixel beside an opaque blue one leaves half-transparent blue,
// with no red fringe.
TEST(PictureScaler, TransparentPixelsLendNoColour) {
    const std::vector<std::uint32_t> source{0xFF0000FF, 0x00FF0000};
    const auto out = scale_premultiplied(source, 2, 1, 1, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(channel(out[0], 24), 128, 1);
    EXPECT_EQ(channel(out[0], 16), 0u);
    EXPECT_EQ(channel(out[0], 0), channel(out[0], 24));
}

// Enlarging interpolates: between a black and a white pixel the colours rise steadily.
TEST(PictureScaler, EnlargingInterpolatesSmoothly) {
    const std::vector<std::uint32_t> source{0xFF000000, 0xFFFFFFFF};
    const auto out = scale_premultiplied(source, 2, 1, 8, 1);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out.front(), 0xFF000000u);
    EXPECT_EQ(out.back(), 0xFFFFFFFFu);
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_GE(channel(out[i], 8), channel(out[i - 1], 8)) << i;
    }
    EXPECT_GT(channel(out[4], 8), 0u);
    EXPECT_LT(channel(out[3], 8), 255u);
}

// Sizes that do not match the pixels, and empty targets, give nothing.
TEST(PictureScaler, InconsistentSizesGiveNothing) {
    const std::vector<std::uint32_t> source(6, 0xFFFFFFFF);
    EXPECT_TRUE(scale_premultiplied(source, 2, 2, 4, 4).empty());
    EXPECT_TRUE(scale_premultiplied(source, 2, 3, 0, 4).empty());
    EXPECT_TRUE(scale_premultiplied(source, 0, 3, 4, 4).empty());
    EXPECT_FALSE(scale_premultiplied(source, 3, 2, 4, 4).empty());
}

// Straight alpha out: at the natural size nothing changes, transparent pixels included
// (they come out as 0); a half-transparent pixel keeps its colour when enlarged.
TEST(PictureScaler, StraightAlphaKeepsColours) {
    const std::vector<std::uint32_t> source{0xFF102030, 0x80FF0000, 0x00FFFFFF, 0x40204080};
    EXPECT_EQ(scale_straight(source, 2, 2, 2, 2),
              (std::vector<std::uint32_t>{0xFF102030, 0x80FF0000, 0x00000000, 0x40204080}));
    const std::vector<std::uint32_t> half(4, 0x80FF8000);
    for (const std::uint32_t p : scale_straight(half, 2, 2, 3, 3)) {
        EXPECT_EQ(p >> 24, 0x80u);
        EXPECT_EQ(channel(p, 16), 0xFFu);
        EXPECT_NEAR(channel(p, 8), 0x80, 1);
        EXPECT_EQ(channel(p, 0), 0u);
    }
}

}  // namespace
