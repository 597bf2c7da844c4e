// How decoded animations are held: indexed with one shared palette while their frames need
// at most 256 colours, as colours from the frame that needs more on; the pixels read the
// same either way.
#include <gtest/gtest.h>

#include "gif_fixture.h"
#include "ui/image/image.h"

namespace {

// Frame f, decoded first along with those before it, as a painter moving through the
// animation has it.
const ui::Image& decoded(ui::Picture& p, int f) {
    p.decode_through(f);
    return p.frame(f);
}

using fixture::encode_gif;
using fixture::GifFrame;
using fixture::solid_frame;

// A frame of width × 1 drawing indices 0, 1, 2, ... with a local table of 256 colours.
GifFrame strip(int width, std::uint32_t first_colour) {
    GifFrame f = solid_frame(0, 0, width, 1, 0);
    for (int x = 0; x < width; ++x)
        f.indices[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x);
    for (std::uint32_t i = 0; i < 256; ++i) f.local_colours.push_back(first_colour + i);
    return f;
}

// Frames drawing from one small table, with a transparent start and a cleared rectangle,
// are held indexed, share one palette, and read as their colours.
TEST(GifPalette, FewColoursAreHeldIndexed) {
    GifFrame first = solid_frame(0, 0, 2, 2, 1);
    first.disposal = 2;
    GifFrame second = solid_frame(1, 1, 2, 2, 3);
    ui::Picture p =
        ui::decode_gif(encode_gif(3, 3, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {first, second}));
    ASSERT_EQ(p.frame_count(), 2);
    for (int i = 0; i < p.frame_count(); ++i) {
        EXPECT_TRUE(decoded(p, i).indexed());
        EXPECT_TRUE(decoded(p, i).pixels.empty());
        EXPECT_EQ(decoded(p, i).palette, decoded(p, 0).palette);
    }
    EXPECT_EQ(decoded(p, 0).at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(decoded(p, 0).at(2, 2), 0x00000000u);
    EXPECT_EQ(decoded(p, 1).at(0, 0), 0x00000000u);  // cleared by the first frame's disposal
    EXPECT_EQ(decoded(p, 1).at(2, 2), 0xFF0000FFu);
}

// A palette holds the transparent start and 255 colours more. The frames before the one
// that would overflow it stay indexed and share it; that frame and every later one are
// held as colours, drawn over what the indexed frames left (seen through a transparent
// index and restored by disposal 3); every pixel reads as drawn.
TEST(GifPalette, FramesFromAnOverflowOnAreHeldAsColours) {
    struct Case {
        const char* name;
        std::vector<GifFrame> frames;
        std::vector<bool> indexed;
    };
    GifFrame see_through = strip(200, 0x200000);
    see_through.transparent = 5;
    see_through.disposal = 3;
    const std::vector<Case> cases = {
        {"255 colours fill the palette",
         {strip(255, 0x100000), strip(255, 0x100000)},
         {true, true}},
        {"one colour more in the second frame",
         {strip(255, 0x100000), strip(255, 0x100001)},
         {true, false}},
        {"earlier colours after an overflow",
         {strip(200, 0x100000), see_through, strip(100, 0x100000)},
         {true, false, false}},
        {"a first frame of 256 colours",
         {strip(256, 0x100000), strip(256, 0x200000)},
         {false, false}},
    };
    for (const Case& c : cases) {
        ui::Picture p = ui::decode_gif(encode_gif(256, 1, {}, c.frames));
        const auto shown = fixture::shown_frames(256, 1, {}, c.frames);
        ASSERT_EQ(p.frame_count(), static_cast<int>(c.frames.size())) << c.name;
        for (int f = 0; f < p.frame_count(); ++f) {
            const ui::Image& image = decoded(p, f);
            EXPECT_EQ(image.indexed(), c.indexed[static_cast<std::size_t>(f)])
                << c.name << ", frame " << f;
            if (image.indexed()) {
                EXPECT_EQ(image.palette, decoded(p, 0).palette) << c.name;
            }
            for (int x = 0; x < 256; ++x) {
                ASSERT_EQ(image.at(x, 0),
                          shown[static_cast<std::size_t>(f)][static_cast<std::size_t>(x)])
                    << c.name << ", frame " << f << ", pixel " << x;
            }
        }
    }
}

}  // namespace
