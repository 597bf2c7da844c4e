// The scaled pictures the window keeps for painters: the one scaler's pixels, made once per
// picture, frame and size, and let go when their box no longer shows.
#include "ui/scaled_pictures.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_platform.h"
#include "tests/image/gif_fixture.h"
#include "ui/image/picture_scaler.h"
#include "ui/window.h"

namespace {

class ScaledPictures : public ::testing::Test {
  protected:
    ScaledPictures() {
        w.connect(platform, platform);
        // Two frames of 4 × 2: red with a transparent right half, then blue.
        const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
        fixture::GifFrame first = fixture::solid_frame(0, 0, 4, 2, 1);
        for (std::size_t i = 0; i < first.indices.size(); ++i) {
            if (i % 4 >= 2) first.indices[i] = 0;
        }
        first.transparent = 0;
        std::vector<fixture::GifFrame> frames = {first, fixture::solid_frame(0, 0, 4, 2, 3)};
        frames[1].disposal = 0;
        box.set_picture(fixture::encode_gif(4, 2, colours, frames));
        w.create();
    }
    // The reference: the good-quality scaler over the frame's full-size pixels.
    std::vector<std::uint32_t> reference(int frame, int width, int height) const {
        const ui::Picture& p = *box.picture();
        std::vector<std::uint32_t> full(static_cast<std::size_t>(p.width() * p.height()));
        EXPECT_TRUE(p.read_pixels(frame, full));
        return ui::scale_premultiplied(full, p.width(), p.height(), width, height);
    }

    testing_support::FakePlatform platform;
    ui::Window w{"scaled", 100, 100};
    ui::Control& box = w.add(ui::Kind::picture_box, "box", nullptr, {10, 10, 20, 20});
};

// Every backend draws the same premultiplied pixels: those of the scaler over the frame,
// at any size, enlarged or shrunk, for each frame.
TEST_F(ScaledPictures, ThePixelsOfTheOneScaler) {
    ui::ScaledPictures& kept = w.scaled_pictures();
    for (const auto& [width, height] : {std::pair{4, 2}, {9, 5}, {2, 1}, {1, 3}}) {
        for (const int frame : {0, 1}) {
            if (frame == 1) w.advance_frame(box);
            const ui::ScaledFrame* f = kept.frame(box, frame, width, height);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->width, width);
            EXPECT_EQ(f->height, height);
            EXPECT_EQ(f->pixels, reference(frame, width, height)) << width << "x" << height;
        }
        w.advance_frame(box);  // back to the first frame
    }
    // The transparent half stays transparent, premultiplied: no colour without alpha.
    const ui::ScaledFrame* f = kept.frame(box, 0, 4, 2);
    EXPECT_EQ(f->pixels[3], 0u);
    EXPECT_EQ(f->pixels[0], 0xFFFF0000u);
}

// A repaint at the same size reuses the scaling; another size, another picture or a
// hidden box lets it go.
TEST_F(ScaledPictures, MadeOnceAndLetGoWithTheBox) {
    ui::ScaledPictures& kept = w.scaled_pictures();
    ASSERT_NE(kept.frame(box, 0, 8, 4), nullptr);
    const auto made = kept.scalings();
    kept.frame(box, 0, 8, 4);
    EXPECT_EQ(kept.scalings(), made) << "kept";
    kept.frame(box, 0, 6, 3);
    EXPECT_EQ(kept.scalings(), made + 1) << "another size";
    EXPECT_EQ(kept.kept(), 1u) << "the other size went";
    kept.frame(box, 1, 6, 3);
    EXPECT_EQ(kept.kept(), 2u) << "one per frame";

    box.set_visible(false);
    EXPECT_EQ(kept.kept(), 0u) << "a hidden box keeps nothing";
    box.set_visible(true);
    EXPECT_EQ(kept.frame(box, 0, 0, 3), nullptr) << "an empty size";
    box.set_picture({});
    EXPECT_EQ(kept.frame(box, 0, 6, 3), nullptr) << "no picture";
}

}  // namespace
