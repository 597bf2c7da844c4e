// A picture read one row at a time: the rows a painter's scaler asks for are the rows of
// the whole frame, in every form a frame is held in, and scaling from them gives what
// scaling the whole frame gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bmp_fixture.h"
#include "gif_fixture.h"
#include "png_fixture.h"
#include "ui/image/image.h"
#include "ui/image/picture_scaler.h"

namespace {

struct Source {
    std::string form;
    ui::Picture picture;
};

// One picture of each form a frame is held in: a 24-bit file's own rows (stored
// bottom-up), indices against a palette, and colours.
std::vector<Source> sources() {
    fixture::BmpLayout bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.pixels = fixture::pack_rows({{0xFF0000, 0x00FF00, 0x0000FF}, {0x102030, 0x405060, 0}}, 24);
    fixture::GifFrame frame = fixture::solid_frame(0, 0, 3, 2, 1);
    frame.indices = {0, 1, 2, 3, 2, 1};
    frame.transparent = 3;
    std::vector<Source> all;
    all.push_back({"file rows", ui::decode_picture(fixture::make_bmp(bmp))});
    all.push_back({"indexed", ui::decode_picture(fixture::encode_gif(
                                  3, 2, {0x000000, 0xFFFFFF, 0xFF8000, 0x00FF00}, {frame}))});
    all.push_back(
        {"colours", ui::decode_picture(fixture::encode_png(fixture::pattern_image(3, 2)))});
    return all;
}

TEST(PictureRows, EachRowReadsAsInTheWholeFrame) {
    for (const Source& s : sources()) {
        SCOPED_TRACE(s.form);
        ASSERT_FALSE(s.picture.empty());
        const std::vector<std::uint32_t> whole = s.picture.pixels(0);
        const auto width = static_cast<std::size_t>(s.picture.width());
        for (int y = 0; y < s.picture.height(); ++y) {
            std::vector<std::uint32_t> row(width);
            ASSERT_TRUE(s.picture.read_row(0, y, row));
            const auto from = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width);
            const auto to = from + static_cast<std::ptrdiff_t>(width);
            EXPECT_EQ(row, std::vector<std::uint32_t>(whole.begin() + from, whole.begin() + to))
                << "row " << y;
        }
    }
}

// A row outside the frame, an `out` of another width or an empty picture write nothing.
TEST(PictureRows, WhatCannotBeReadWritesNothing) {
    const ui::Picture picture = std::move(sources().front().picture);
    std::vector<std::uint32_t> row(3, 0x12345678);
    EXPECT_FALSE(picture.read_row(0, -1, row));
    EXPECT_FALSE(picture.read_row(0, 2, row));
    std::vector<std::uint32_t> narrow(2, 0x12345678);
    EXPECT_FALSE(picture.read_row(0, 0, narrow));
    EXPECT_FALSE(ui::Picture{}.read_row(0, 0, row));
    EXPECT_EQ(row, std::vector<std::uint32_t>(3, 0x12345678));
    EXPECT_EQ(narrow, std::vector<std::uint32_t>(2, 0x12345678));
}

// Scaling rows as they are read gives the pixels scaling the whole frame gives, shrunk or
// enlarged; a row that cannot be read gives nothing.
TEST(PictureRows, ScalingFromRowsMatchesScalingTheWholeFrame) {
    const ui::Image pattern = fixture::pattern_image(37, 23);
    const ui::Picture picture = ui::decode_picture(fixture::encode_png(pattern));
    const std::vector<std::uint32_t> whole = picture.pixels(0);
    const ui::RowSource rows = [&](int y, std::span<std::uint32_t> out) {
        return picture.read_row(0, y, out);
    };
    for (const auto& [w, h] : {std::pair{7, 5}, std::pair{37, 23}, std::pair{80, 41}}) {
        EXPECT_EQ(ui::scale_premultiplied(rows, 37, 23, w, h),
                  ui::scale_premultiplied(whole, 37, 23, w, h))
            << w << " x " << h;
    }
    const ui::RowSource failing = [](int y, std::span<std::uint32_t>) { return y < 10; };
    EXPECT_TRUE(ui::scale_premultiplied(failing, 37, 23, 7, 5).empty());
}

}  // namespace
