// The picture property: bytes given before the window is created are decoded when first
// read (and again after a hidden container let go of them), and pictures written
// afterwards replace one another whatever their sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "bmp24.h"
#include "fake_platform.h"
#include "tests/image/gif_fixture.h"
#include "ui/window.h"

namespace {

using testing_support::bmp24;

class PictureBox : public ::testing::Test {
  protected:
    PictureBox() { w.set_platform(platform); }

    testing_support::FakePlatform platform;
    ui::Window w{"boxes", 100, 100};
    ui::Control& box = w.add(ui::Kind::picture_box, "box", nullptr, {0, 0, 50, 50});
};

// Before creation a write keeps the bytes: a later write replaces them, an empty one
// removes them, bytes that cannot be decoded read as no picture, and good ones read as
// their pixels. Every write is a new picture for the painter.
TEST_F(PictureBox, BytesGivenBeforeCreationAreDecodedWhenRead) {
    box.set_picture(bmp24(2, 1, [](int x, int) { return x == 0 ? 0xFF0000u : 0x0000FFu; }));
    const auto first = box.picture_serial();
    box.set_picture(bmp24(1, 1, [](int, int) { return 0x00FF00u; }));
    EXPECT_NE(box.picture_serial(), first);
    ASSERT_NE(box.picture(), nullptr);
    EXPECT_EQ(box.picture()->width(), 1);
    EXPECT_EQ(box.picture()->frame(0).at(0, 0), 0xFF00FF00u);

    box.set_picture(bmp24(1, 1, [](int, int) { return 0u; }));
    box.set_picture(ui::ByteSpan{});
    EXPECT_EQ(box.picture(), nullptr);

    const ui::Bytes garbage = {'B', 'M', 1, 2, 3};
    box.set_picture(garbage);
    const auto garbled = box.picture_serial();
    EXPECT_EQ(box.picture(), nullptr);
    EXPECT_EQ(box.picture_serial(), garbled) << "reading is not writing";
}

// In a created window each write shows exactly its own pixels, whether the picture it
// replaces was larger, smaller or of the same size.
TEST_F(PictureBox, ReplacingPicturesShowOnlyTheirOwnPixels) {
    w.create();
    struct Case {
        int width, height;
        testing_support::PixelColour colour;
    };
    const Case cases[] = {
        {3, 2, [](int x, int y) { return static_cast<std::uint32_t>(0x102030 * (x + 3 * y + 1)); }},
        {3, 2, [](int x, int y) { return static_cast<std::uint32_t>(0x0A0B0C * (x + y + 7)); }},
        {1, 1, [](int, int) { return 0xABCDEFu; }},
        {5, 4,
         [](int x, int y) { return static_cast<std::uint32_t>((x << 16) | (y << 8) | 0x40); }},
        {2, 7, [](int x, int y) { return x == y ? 0xFFFFFFu : 0x000000u; }},
    };
    for (const Case& c : cases) {
        box.set_picture(bmp24(c.width, c.height, c.colour));
        const ui::Picture* p = box.picture();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->width(), c.width);
        ASSERT_EQ(p->height(), c.height);
        EXPECT_EQ(ui::argb_pixels(p->frame(0)).size(),
                  static_cast<std::size_t>(c.width * c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(p->frame(0).at(x, y), 0xFF000000u | c.colour(x, y))
                    << c.width << "x" << c.height << " at " << x << "," << y;
    }
}

// Hiding a container lets go of the decoded form of a picture given before creation; it
// reads the same when shown again, as the same picture for the painter.
TEST_F(PictureBox, PicturesInsideAHiddenContainerAreDecodedAgain) {
    ui::Control& panel = w.add(ui::Kind::group_box, "panel", nullptr, {0, 0, 100, 100});
    ui::Control& inside = w.add(ui::Kind::picture_box, "inside", &panel, {10, 10, 20, 20});
    inside.set_picture(bmp24(2, 2, [](int x, int y) { return x == y ? 0x00FF00u : 0xFF0000u; }));
    w.create();
    ASSERT_NE(inside.picture(), nullptr);
    const auto serial = inside.picture_serial();
    panel.set_visible(false);
    panel.set_visible(true);
    const ui::Picture* again = inside.picture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->frame(0).at(1, 1), 0xFF00FF00u);
    EXPECT_EQ(again->frame(0).at(1, 0), 0xFFFF0000u);
    EXPECT_EQ(inside.picture_serial(), serial);
}

// A built-in picture is read from its bytes where they lie, and decoded again from them
// after its container was hidden.
TEST_F(PictureBox, BuiltInPictureIsReadWhereItsBytesLie) {
    static const ui::Bytes built_in =
        bmp24(1, 2, [](int, int y) { return y ? 0x0000FFu : 0xFFFF00u; });
    ui::Control& panel = w.add(ui::Kind::group_box, "panel", nullptr, {0, 0, 100, 100});
    ui::Control& inside = w.add(ui::Kind::picture_box, "inside", &panel, {10, 10, 20, 20});
    inside.set_built_in_picture(built_in);
    w.create();
    for (int round = 0; round < 2; ++round) {
        const ui::Picture* p = inside.picture();
        ASSERT_NE(p, nullptr) << round;
        EXPECT_EQ(p->frame(0).at(0, 0), 0xFFFFFF00u) << round;
        EXPECT_EQ(p->frame(0).at(0, 1), 0xFF0000FFu) << round;
        panel.set_visible(false);
        panel.set_visible(true);
    }
    inside.set_picture(ui::ByteSpan{});
    EXPECT_EQ(inside.picture(), nullptr);
}

// An animation lent as bytes, before creation or after, keeps what it needs of them: its
// later frames decode once the bytes lent are overwritten and freed.
TEST_F(PictureBox, AnimationOutlivesTheBytesWritten) {
    // Red on the left, then blue on the right over it.
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::vector<fixture::GifFrame> frames = {fixture::solid_frame(0, 0, 1, 1, 1),
                                                   fixture::solid_frame(1, 0, 1, 1, 3)};
    for (const bool created : {false, true}) {
        if (created) w.create();
        auto bytes = std::make_unique<ui::Bytes>(fixture::encode_gif(2, 1, colours, frames));
        box.set_picture(ui::ByteSpan(*bytes));
        const ui::Picture* p = box.picture();
        std::fill(bytes->begin(), bytes->end(), std::uint8_t{0});
        bytes.reset();
        ASSERT_NE(p, nullptr) << created;
        ASSERT_EQ(p->frame_count(), 2) << created;
        EXPECT_EQ(p->frame(1).at(0, 0), 0xFFFF0000u) << created;
        EXPECT_EQ(p->frame(1).at(1, 0), 0xFF0000FFu) << created;
    }
}

// Bytes handed over are shown from where they lie, without a copy; bytes lent as a span
// are copied, so the lender may change or free them afterwards.
TEST_F(PictureBox, WrittenBytesAreTakenOverOrCopied) {
    w.create();
    ui::Bytes given = bmp24(3, 2, [](int, int y) { return y == 0 ? 0xFF0000u : 0x0000FFu; });
    const std::uint8_t* buffer = given.data();
    box.set_picture(std::move(given));
    const ui::Image& taken = box.picture()->frame(0);
    ASSERT_TRUE(taken.file_rows());
    EXPECT_EQ(taken.rows.file->data(), buffer) << "the same bytes, not a copy";
    EXPECT_EQ(taken.at(2, 0), 0xFFFF0000u);
    EXPECT_EQ(taken.at(2, 1), 0xFF0000FFu);

    ui::Bytes lent = bmp24(1, 1, [](int, int) { return 0x123456u; });
    box.set_picture(ui::ByteSpan(lent));
    std::fill(lent.begin(), lent.end(), std::uint8_t{0});
    lent.clear();
    lent.shrink_to_fit();
    EXPECT_EQ(box.picture()->frame(0).at(0, 0), 0xFF123456u);
}

// A picture given already decoded may be shared: writing bytes over it leaves it whole.
TEST_F(PictureBox, PictureGivenDecodedIsLeftWholeWhenReplaced) {
    w.create();
    ui::Frame frame;
    frame.image.width = 2;
    frame.image.height = 2;
    frame.image.pixels.assign(4, 0xFF123456u);
    auto shared = std::make_shared<ui::Picture>(std::vector<ui::Frame>{frame});
    box.set_picture(std::shared_ptr<const ui::Picture>(shared));
    box.set_picture(bmp24(2, 2, [](int, int) { return 0x654321u; }));
    EXPECT_EQ(shared->frame(0).pixels, std::vector<std::uint32_t>(4, 0xFF123456u));
    EXPECT_EQ(box.picture()->frame(0).at(1, 1), 0xFF654321u);
}

}  // namespace
