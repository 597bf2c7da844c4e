// Packing pictures into a group: the exact stored layout and a lossless round trip.
#include "assets/picture_group_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "assets/picture_group.h"
#include "group_fixture.h"
#include "stored_layout.h"

namespace {

std::vector<ui::Image> numbered_pictures(int count, int width, int height) {
    std::vector<ui::Image> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back(fixture::numbered_picture(width, height, i));
    return pictures;
}

class WritePictureGroup37 : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures_ = new std::vector<ui::Image>(numbered_pictures(37, 300, 300));
        group_ = new ui::Bytes(assets::write_picture_group(*pictures_));
    }
    static void TearDownTestSuite() {
        delete pictures_;
        delete group_;
    }
    static std::vector<ui::Image>* pictures_;
    static ui::Bytes* group_;
};
std::vector<ui::Image>* WritePictureGroup37::pictures_ = nullptr;
ui::Bytes* WritePictureGroup37::group_ = nullptr;

// 37 pictures of 300 × 300 give the stored group exactly: size, headers, reserved areas,
// all-zero mask, empty grid cells and trailing bytes.
TEST_F(WritePictureGroup37, MatchesTheStoredLayout) {
    fixture::expect_stored_layout(*group_);
}

// Every pixel of every picture reads back unchanged, straight alpha included, both through
// the reader and at the place the layout rules give.
TEST_F(WritePictureGroup37, ReadsBackPixelForPixel) {
    const auto group = assets::read_picture_group(*group_);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->count, 37);
    int mismatches = 0;
    for (int i = 0; i < 37; ++i) {
        const ui::Image& p = (*pictures_)[static_cast<std::size_t>(i)];
        for (int y = 0; y < 300; ++y) {
            const ui::ByteSpan row = group->colour_row(i, y);
            for (int x = 0; x < 300; ++x) {
                const std::uint32_t argb = p.at(x, y);
                const std::uint8_t* read = row.data() + 4 * x;
                const std::uint8_t* placed =
                    group_->data() + fixture::pixel_place(37, 300, 300, i, x, y).colour;
                const std::uint32_t from_reader = static_cast<std::uint32_t>(read[0]) |
                                                  static_cast<std::uint32_t>(read[1]) << 8 |
                                                  static_cast<std::uint32_t>(read[2]) << 16 |
                                                  static_cast<std::uint32_t>(read[3]) << 24;
                mismatches += from_reader != argb || read != placed;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Any number of equally sized pictures is packed with four spare slots.
TEST(WritePictureGroup, SizesTheGridByTheCapacity) {
    const ui::Bytes bytes = assets::write_picture_group(numbered_pictures(5, 3, 2));
    const auto group = assets::read_picture_group(bytes);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->count, 5);
    EXPECT_EQ(group->capacity, 9);
    EXPECT_EQ(group->colour.width, 12);
    EXPECT_EQ(group->colour.height, 6);
    EXPECT_EQ(bytes.size(), fixture::end_of_mask(5, 3, 2) + 22);
}

// No pictures, pictures of different sizes, or sizes the format cannot hold give nothing.
TEST(WritePictureGroup, RefusesInconsistentPictures) {
    EXPECT_TRUE(assets::write_picture_group({}).empty());
    std::vector<ui::Image> mixed = numbered_pictures(3, 4, 4);
    mixed[1] = fixture::numbered_picture(4, 5, 1);
    EXPECT_TRUE(assets::write_picture_group(mixed).empty());
    ui::Image broken = fixture::numbered_picture(4, 4, 0);
    broken.pixels.pop_back();
    EXPECT_TRUE(assets::write_picture_group(std::vector<ui::Image>{broken}).empty());
    ui::Image wide;
    wide.width = 70000;
    wide.height = 1;
    wide.pixels.assign(70000, 0);
    EXPECT_TRUE(assets::write_picture_group(std::vector<ui::Image>{wide}).empty());
}

}  // namespace
