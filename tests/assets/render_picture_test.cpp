// Rendering one picture of a group into a 24-bit BMP file over a background colour.
#include "assets/render_picture.h"

#include <gtest/gtest.h>

#include <climits>

#include "assets/picture_group_writer.h"
#include "group_fixture.h"
#include "ui/image/image.h"

namespace {

constexpr std::uint32_t kRed = 0x000000FF;

// The blue, green and red bytes of pixel (x, y), y from the top, of a rendered file.
struct Bgr {
    int blue, green, red;
    bool operator==(const Bgr&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bgr& p) {
    return os << "(b " << p.blue << ", g " << p.green << ", r " << p.red << ")";
}

Bgr pixel(const ui::Bytes& file, int width, int height, int x, int y) {
    const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
    const std::size_t at =
        54 + static_cast<std::size_t>(height - 1 - y) * stride + 3 * static_cast<std::size_t>(x);
    return {file.at(at), file.at(at + 1), file.at(at + 2)};
}

int blend(int alpha, int colour, int background) {
    return (alpha * colour + (255 - alpha) * background) / 255;
}

// Two kinds of 300 × 300 picture in the manner of the real ones, each in a frame of dark
// grey at alpha 221 (outer ring) and mid-grey at alpha 148 (inner ring):
// a digit: transparent white field, an opaque blue plate, a grey shadow at alpha 96;
// a letter: opaque near-white field (red 252, green 254, blue 252).
ui::Image framed(std::uint32_t field) {
    ui::Image p = fixture::solid_picture(300, 300, field);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int ring = std::min(std::min(x, y), std::min(299 - x, 299 - y));
            if (ring == 0) p.pixels[static_cast<std::size_t>(y * 300 + x)] = 0xDD212121;
            if (ring == 1) p.pixels[static_cast<std::size_t>(y * 300 + x)] = 0x94808080;
        }
    }
    return p;
}

ui::Image digit_picture() {
    ui::Image p = framed(0x00FFFFFF);
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            p.pixels[static_cast<std::size_t>(y * 300 + x)] = 0xFF2040C0;
    for (int x = 200; x < 210; ++x) p.pixels[static_cast<std::size_t>(150 * 300 + x)] = 0x60404040;
    return p;
}

ui::Image letter_picture() {
    return framed(0xFFFCFEFC);
}

class RenderPicture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        group_ = new ui::Bytes(assets::write_picture_group(
            std::vector<ui::Image>{framed(0x00FFFFFF), digit_picture(), letter_picture()}));
    }
    static void TearDownTestSuite() { delete group_; }
    static ui::Bytes* group_;
};
ui::Bytes* RenderPicture::group_ = nullptr;

// Every picture renders to a 270,054-byte file with the 54 header bytes of a 300 × 300,
// 24-bit, bottom-up BMP and its pixels at offset 54.
TEST_F(RenderPicture, WritesACompleteBmpFile) {
    for (int n = 0; n < 3; ++n) {
        const ui::Bytes file = assets::render_picture(*group_, n);
        ASSERT_EQ(file.size(), 270'054u) << n;
        const ui::Bytes headers(file.begin(), file.begin() + 54);
        EXPECT_EQ(headers,
                  (ui::Bytes{'B', 'M', 0xE6, 0x1E, 0x04, 0,    0,    0,    0,    0,    54, 0, 0, 0,
                             40,  0,   0,    0,    0x2C, 0x01, 0,    0,    0x2C, 0x01, 0,  0, 1, 0,
                             24,  0,   0,    0,    0,    0,    0xB0, 0x1E, 0x04, 0,    0,  0, 0, 0,
                             0,   0,   0,    0,    0,    0,    0,    0,    0,    0,    0,  0}))
            << n;
        EXPECT_EQ(ui::decode_bmp(file).width, 300) << n;
    }
}

// The transparent field of a digit comes out white by default and red over red; the plate
// stays as drawn; the shadow and the frame are blended with the background.
TEST_F(RenderPicture, CompositesADigitOverTheBackground) {
    const ui::Bytes white = assets::render_picture(*group_, 1);
    const ui::Bytes red = assets::render_picture(*group_, 1, kRed);
    EXPECT_EQ(pixel(white, 300, 300, 50, 50), (Bgr{255, 255, 255}));
    EXPECT_EQ(pixel(red, 300, 300, 50, 50), (Bgr{0, 0, 255}));
    EXPECT_EQ(pixel(white, 300, 300, 150, 150), (Bgr{0xC0, 0x40, 0x20}));
    EXPECT_EQ(pixel(red, 300, 300, 150, 150), (Bgr{0xC0, 0x40, 0x20}));
    EXPECT_EQ(pixel(white, 300, 300, 205, 150),
              (Bgr{blend(0x60, 0x40, 255), blend(0x60, 0x40, 255), blend(0x60, 0x40, 255)}));
    EXPECT_EQ(pixel(red, 300, 300, 205, 150),
              (Bgr{blend(0x60, 0x40, 0), blend(0x60, 0x40, 0), blend(0x60, 0x40, 255)}));
    EXPECT_EQ(pixel(white, 300, 300, 0, 0),
              (Bgr{blend(221, 0x21, 255), blend(221, 0x21, 255), blend(221, 0x21, 255)}));
    EXPECT_EQ(pixel(red, 300, 300, 299, 1),
              (Bgr{blend(221, 0x21, 0), blend(221, 0x21, 0), blend(221, 0x21, 255)}));
    EXPECT_EQ(pixel(red, 300, 300, 1, 150),
              (Bgr{blend(148, 0x80, 0), blend(148, 0x80, 0), blend(148, 0x80, 255)}));
}

// A letter's opaque near-white field is the same over any background; only its
// semi-transparent frame changes tone.
TEST_F(RenderPicture, KeepsALettersOpaqueField) {
    const ui::Bytes white = assets::render_picture(*group_, 2);
    const ui::Bytes red = assets::render_picture(*group_, 2, kRed);
    for (const ui::Bytes* file : {&white, &red}) {
        EXPECT_EQ(pixel(*file, 300, 300, 2, 2), (Bgr{252, 254, 252}));
        EXPECT_EQ(pixel(*file, 300, 300, 297, 297), (Bgr{252, 254, 252}));
    }
    EXPECT_NE(pixel(white, 300, 300, 0, 100), pixel(red, 300, 300, 0, 100));
}

// A blank picture is white inside its frame, over the whole field.
TEST_F(RenderPicture, BlankPictureIsWhiteInsideItsFrame) {
    const ui::Bytes file = assets::render_picture(*group_, 0);
    int not_white = 0;
    for (int y = 2; y < 298; ++y)
        for (int x = 2; x < 298; ++x)
            not_white += pixel(file, 300, 300, x, y) != Bgr{255, 255, 255};
    EXPECT_EQ(not_white, 0);
    EXPECT_EQ(pixel(file, 300, 300, 150, 0).red, blend(221, 0x21, 255));
    EXPECT_EQ(pixel(file, 300, 300, 150, 1).red, blend(148, 0x80, 255));
}

// Numbers below 0 or not below the image count give an empty result, even where the
// grid has an (empty) cell for them.
TEST_F(RenderPicture, NumbersOutOfRangeAreEmpty) {
    for (std::int32_t n : {INT_MIN, -1, 3, 4, 6, 7, INT_MAX})
        EXPECT_TRUE(assets::render_picture(*group_, n).empty()) << n;
}

// Each picture is taken from its own grid cell, rows bottom-up, with zero row padding.
TEST(RenderPictureGrid, FindsEachPictureInItsCell) {
    std::vector<ui::Image> pictures;
    for (int i = 0; i < 10; ++i) pictures.push_back(fixture::numbered_picture(5, 3, i));
    for (auto& p : pictures)
        for (auto& argb : p.pixels) argb |= 0xFF000000;  // opaque: colours come out as stored
    const ui::Bytes group = assets::write_picture_group(pictures);
    for (int i = 0; i < 10; ++i) {
        const ui::Bytes file = assets::render_picture(group, i);
        ASSERT_EQ(file.size(), 54u + 3 * 16) << i;
        const ui::Image& p = pictures[static_cast<std::size_t>(i)];
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const std::uint32_t argb = p.at(x, y);
                EXPECT_EQ(pixel(file, 5, 3, x, y),
                          (Bgr{static_cast<int>(argb & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                               static_cast<int>((argb >> 16) & 0xFF)}))
                    << i << " at " << x << "," << y;
            }
            EXPECT_EQ(file[54 + static_cast<std::size_t>(y) * 16 + 15], 0) << "padding";
        }
    }
}

// A set mask bit leaves the background whatever the colour pixel holds, for pictures
// whose mask bits do not start on a byte boundary; clear bits still draw.
TEST(RenderPictureMask, SetBitsLeaveTheBackground) {
    std::vector<ui::Image> pictures(6, fixture::solid_picture(5, 3, 0xFF123456));
    ui::Bytes group = assets::write_picture_group(pictures);
    // Picture 5 lies in column 1: its mask bits start at bit 5.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{4, 2}, std::pair{2, 1}}) {
        const fixture::PixelPlace place = fixture::pixel_place(6, 5, 3, 5, x, y);
        group[place.mask_byte] |= place.mask_bit;
    }
    const ui::Bytes file = assets::render_picture(group, 5, kRed);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool masked = (x == 0 && y == 0) || (x == 4 && y == 2) || (x == 2 && y == 1);
            const Bgr expected = masked ? Bgr{0, 0, 255} : Bgr{0x56, 0x34, 0x12};
            EXPECT_EQ(pixel(file, 5, 3, x, y), expected) << x << "," << y;
        }
    }
    // Picture 4, in column 0 of the same grid row, shares no mask bits with picture 5.
    const ui::Bytes other = assets::render_picture(group, 4, kRed);
    EXPECT_EQ(pixel(other, 5, 3, 4, 2), (Bgr{0x56, 0x34, 0x12}));
}

// The background colour stored in the group plays no part in drawing.
TEST_F(RenderPicture, IgnoresTheStoredBackground) {
    ui::Bytes group = *group_;
    group[22] = 0x00;
    group[23] = 0x80;
    group[24] = 0x00;
    EXPECT_EQ(assets::render_picture(group, 1), assets::render_picture(*group_, 1));
}

}  // namespace
