// How decoded animations are held: indexed with one shared palette when all their frames
// need at most 256 colours, as colours otherwise; the pixels read the same either way.
#include <gtest/gtest.h>

#include "gif_fixture.h"
#include "ui/image/image.h"

namespace {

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
    const ui::Picture p =
        ui::decode_gif(encode_gif(3, 3, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {first, second}));
    ASSERT_EQ(p.frames.size(), 2u);
    for (const ui::Frame& f : p.frames) {
        EXPECT_TRUE(f.image.indexed());
        EXPECT_TRUE(f.image.pixels.empty());
        EXPECT_EQ(f.image.palette, p.frames[0].image.palette);
    }
    EXPECT_EQ(p.frames[0].image.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(p.frames[0].image.at(2, 2), 0x00000000u);
    EXPECT_EQ(p.frames[1].image.at(0, 0), 0x00000000u);  // cleared by the first frame's disposal
    EXPECT_EQ(p.frames[1].image.at(2, 2), 0xFF0000FFu);
}

// Two frames of 256 different colours each need more than one palette holds: the
// animation is held as colours, every pixel as drawn.
TEST(GifPalette, ManyColoursAreHeldAsColours) {
    const ui::Picture p =
        ui::decode_gif(encode_gif(256, 1, {}, {strip(256, 0x100000), strip(256, 0x200000)}));
    ASSERT_EQ(p.frames.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f) {
        EXPECT_FALSE(p.frames[f].image.indexed());
        for (int x = 0; x < 256; ++x) {
            EXPECT_EQ(p.frames[f].image.at(x, 0), 0xFF000000u + (f == 0 ? 0x100000u : 0x200000u) +
                                                      static_cast<std::uint32_t>(x))
                << "frame " << f << ", pixel " << x;
        }
    }
}

}  // namespace
