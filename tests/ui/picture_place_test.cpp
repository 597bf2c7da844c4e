// Where a picture box puts its picture in each display mode: the rule both backends paint by.
#include "ui/picture_place.h"

#include <gtest/gtest.h>

namespace {

using ui::DisplayMode;
using ui::Rect;

TEST(PicturePlace, EachDisplayMode) {
    // The origin is off zero so that a place missing the box's offset fails. Fit at 400x100 gives
    // 100x25, and half of the 25 spare rows, rounded down, puts it at y = 20 + 12 = 32.
    const Rect box{10, 20, 100, 50};
    const struct {
        const char* what;
        DisplayMode mode;
        int width, height;
        // May reach past the box: the natural case ends at x = 310 though the box ends at 110, so
        // clipping is left to the caller.
        Rect expected;
    } cases[] = {
        {"natural: top-left, its own size", DisplayMode::natural, 300, 10, {10, 20, 300, 10}},
        {"stretch: the whole box", DisplayMode::stretch, 3, 400, box},
        {"fit: a small picture is centred, not enlarged",
         DisplayMode::fit,
         20,
         10,
         {50, 40, 20, 10}},
        {"fit: a wide picture shrinks to the box's width",
         DisplayMode::fit,
         400,
         100,
         {10, 32, 100, 25}},
        {"fit: a tall picture shrinks to the box's height",
         DisplayMode::fit,
         100,
         500,
         {55, 20, 10, 50}},
        {"fit: the logo's proportions in its box", DisplayMode::fit, 1024, 1015, {35, 20, 50, 50}},
        {"fit: never smaller than a pixel", DisplayMode::fit, 10000, 1, {10, 44, 100, 1}},
    };
    for (const auto& c : cases) {
        // A mismatch does not stop the loop, so the label tells which case failed.
        EXPECT_EQ(ui::picture_place(c.mode, c.width, c.height, box), c.expected) << c.what;
    }
}

}  // namespace
