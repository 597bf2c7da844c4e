// The picture property: a box holds its file, and the window decodes it while the box
// shows in a created window and lets the decoded form go while it does not; pictures
// written replace one another whatever their sizes; the painter reads every picture in one
// form, however the file stored it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "bmp24.h"
#include "fake_platform.h"
#include "tests/image/gif_fixture.h"
#include "ui/window.h"

namespace {

using testing_support::bmp24;

// Nothing but assets/ can hand the model bytes it does not own: a picture file is made
// from bytes moved in, never from a span or from bytes that stay with the caller.
static_assert(!std::is_constructible_v<ui::PictureFile, ui::ByteSpan>);
static_assert(!std::is_constructible_v<ui::PictureFile, const ui::Bytes&>);
static_assert(std::is_convertible_v<ui::Bytes&&, ui::PictureFile>);

class PictureBox : public ::testing::Test {
  protected:
    PictureBox() { w.connect(platform, platform); }

    // Pixel (x, y) of frame i of the box's picture, as a painter reads it.
    static std::uint32_t pixel(const ui::Control& box, int i, int x, int y) {
        const ui::Picture* p = box.picture();
        return p->pixels(i)[static_cast<std::size_t>(y * p->width() + x)];
    }

    testing_support::FakePlatform platform;
    ui::Window w{"boxes", 100, 100};
    ui::Control& panel = w.add(ui::Kind::group_box, "panel", nullptr, {0, 0, 100, 100});
    ui::Control& box = w.add(ui::Kind::picture_box, "box", &panel, {10, 10, 20, 20});
};

// Before creation a write keeps only the file: nothing is decoded until the window is
// created, and then only what shows. A box hidden at creation is decoded when it shows.
TEST_F(PictureBox, FilesAreDecodedOnlyOnceTheyShow) {
    ui::Control& hidden = w.add(ui::Kind::picture_box, "hidden", &panel, {40, 10, 20, 20});
    box.set_picture(bmp24(2, 1, [](int x, int) { return x == 0 ? 0xFF0000u : 0x0000FFu; }));
    hidden.set_picture(bmp24(1, 1, [](int, int) { return 0x00FF00u; }));
    hidden.set_visible(false);
    EXPECT_EQ(box.picture(), nullptr) << "not decoded before creation";

    w.create();
    ASSERT_NE(box.picture(), nullptr);
    EXPECT_EQ(pixel(box, 0, 1, 0), 0xFF0000FFu);
    EXPECT_EQ(hidden.picture(), nullptr) << "hidden: not decoded";
    EXPECT_FALSE(hidden.picture_file().empty()) << "but kept";

    hidden.set_visible(true);
    ASSERT_NE(hidden.picture(), nullptr);
    EXPECT_EQ(pixel(hidden, 0, 0, 0), 0xFF00FF00u);
}

// An empty file removes the picture; a file that cannot be decoded shows as none; every
// write is a new picture for the painter, and reading is not writing.
TEST_F(PictureBox, EmptyAndDamagedFilesShowNothing) {
    w.create();
    box.set_picture(bmp24(1, 1, [](int, int) { return 0u; }));
    const auto first = box.picture_serial();
    box.set_picture({});
    EXPECT_EQ(box.picture(), nullptr);
    EXPECT_NE(box.picture_serial(), first);

    box.set_picture(ui::Bytes{'B', 'M', 1, 2, 3});
    const auto garbled = box.picture_serial();
    EXPECT_EQ(box.picture(), nullptr);
    panel.set_visible(false);
    panel.set_visible(true);
    EXPECT_EQ(box.picture(), nullptr);
    EXPECT_EQ(box.picture_serial(), garbled);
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
        const std::vector<std::uint32_t> pixels = p->pixels(0);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.width * c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(pixels[static_cast<std::size_t>(y * c.width + x)],
                          0xFF000000u | c.colour(x, y))
                    << c.width << "x" << c.height << " at " << x << "," << y;
    }
}

// Hiding a container lets go of the decoded pictures inside it; they read the same when
// shown again, as the same picture for the painter.
TEST_F(PictureBox, PicturesInsideAHiddenContainerAreDecodedAgain) {
    box.set_picture(bmp24(2, 2, [](int x, int y) { return x == y ? 0x00FF00u : 0xFF0000u; }));
    w.create();
    ASSERT_NE(box.picture(), nullptr);
    const auto serial = box.picture_serial();
    panel.set_visible(false);
    EXPECT_EQ(box.picture(), nullptr);
    panel.set_visible(true);
    ASSERT_NE(box.picture(), nullptr);
    EXPECT_EQ(pixel(box, 0, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(pixel(box, 0, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(box.picture_serial(), serial);
}

// An animation written as bytes keeps them: its later frames decode, frame by frame as
// the window moves the box on, long after the writer let go of everything it had.
TEST_F(PictureBox, AnimationDecodesItsLaterFramesFromItsOwnFile) {
    // Red on the left, then blue on the right over it.
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::vector<fixture::GifFrame> frames = {fixture::solid_frame(0, 0, 1, 1, 1),
                                                   fixture::solid_frame(1, 0, 1, 1, 3)};
    w.create();
    box.set_picture(fixture::encode_gif(2, 1, colours, frames));
    const ui::Picture* p = box.picture();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->frame_count(), 2);
    EXPECT_EQ(p->decoded_frames(), 1) << "later frames wait until they show";
    EXPECT_EQ(box.frame(), 0);

    w.advance_frame(box);
    EXPECT_EQ(box.frame(), 1);
    EXPECT_EQ(p->decoded_frames(), 2);
    EXPECT_EQ(pixel(box, 1, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(box, 1, 1, 0), 0xFF0000FFu);
    w.advance_frame(box);
    EXPECT_EQ(box.frame(), 0) << "round again";
}

// Bytes handed over are shown from where they lie: the picture of a 24-bit file is its
// own rows, not a copy of them.
TEST_F(PictureBox, WrittenBytesAreTakenOverWithoutACopy) {
    w.create();
    ui::Bytes given = bmp24(3, 2, [](int, int y) { return y == 0 ? 0xFF0000u : 0x0000FFu; });
    const std::uint8_t* buffer = given.data();
    box.set_picture(std::move(given));
    EXPECT_EQ(box.picture_file().bytes().data(), buffer) << "the same bytes, not a copy";
    const ui::Image& stored = box.picture()->frame(0);
    ASSERT_TRUE(stored.file_rows());
    EXPECT_EQ(stored.rows.file->data(), buffer);
    EXPECT_TRUE(box.picture()->opaque());
    EXPECT_EQ(pixel(box, 0, 2, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(box, 0, 2, 1), 0xFF0000FFu);
}

}  // namespace
