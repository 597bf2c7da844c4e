// What lies on top shows: the preface over the board, a picture box over its label, the
// group boxes' backgrounds and frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bmp24.h"
#include "names/controls.h"
#include "painted_window.h"

namespace {

using paint_testing::PaintedWindow;

// A picture file of one opaque colour (0xFFRRGGBB).
ui::Bytes solid(int width, int height, std::uint32_t argb) {
    return testing_support::bmp24(width, height, [argb](int, int) { return argb & 0xFFFFFFu; });
}

// The preface, when the decision shows it, covers board and controls panel in white;
// when it hides it, the face colour of the panels beneath shows at the same places.
TEST(StackingPaint, PrefaceCoversBoardOnlyWhenShown) {
    struct Case {
        int draw;
        bool shown;
    };
    for (const Case c : {Case{1, true}, Case{5, false}}) {
        PaintedWindow pw(c.draw);
        const QImage image = pw.render();
        // Uncovered parts of 显示框 (left of the tiles) and of 设置框; no control of the
        // panel lies there.
        for (const QPoint p : {QPoint(8, 300), QPoint(400, 662)}) {
            const QColor expected = c.shown ? QColor(Qt::white) : pw.face();
            EXPECT_TRUE(paint_testing::near(image.pixelColor(p), expected, 3))
                << "draw " << c.draw << " at " << p.x() << "," << p.y() << ": "
                << image.pixelColor(p).name().toStdString();
        }
        // The heading of the panel shows in orange only with the panel.
        const int orange = paint_testing::count_pixels(image, pw.rect("透明标签1"), [](QColor q) {
            return paint_testing::near(q, QColor(0xFF, 0x80, 0x00), 40);
        });
        EXPECT_EQ(orange > 100, c.shown) << "draw " << c.draw;
    }
}

// A tile's picture box lies over its label: its picture shows, stretched inside its
// border; once hidden, the label beneath shows its face colour and border.
TEST(StackingPaint, TilePictureLiesOverItsLabel) {
    PaintedWindow pw(5);
    const QRect tile = pw.rect("图1");
    ASSERT_EQ(tile, pw.rect("文字1"));
    EXPECT_EQ(pw.render().pixelColor(tile.center()), QColor(Qt::white)) << "empty picture box";

    pw[names::tile_picture(1)].set_picture(solid(2, 2, 0xFFFF0000));
    QImage image = pw.render();
    for (const QPoint p :
         {tile.center(), tile.topLeft() + QPoint(1, 1), tile.bottomRight() - QPoint(1, 1)}) {
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(paint_testing::line(image.pixelColor(tile.topLeft()), pw.face())) << "border";

    pw[names::tile_picture(1)].set_visible(false);
    image = pw.render();
    EXPECT_TRUE(paint_testing::near(image.pixelColor(tile.center()), pw.face(), 3));
    EXPECT_TRUE(paint_testing::line(image.pixelColor(tile.topLeft()), pw.face())) << "label border";
}

// Display modes place a picture as defined: natural size at the top-left, stretched,
// or centred and scaled down (never up) keeping its proportions.
TEST(StackingPaint, PictureDisplayModes) {
    struct Case {
        ui::DisplayMode mode;
        int width, height;  // picture size, in a 180 x 180 box without border
        QPoint red, white;  // offsets in the box that show the picture, the background
    };
    const Case cases[] = {
        {ui::DisplayMode::natural, 40, 20, {5, 5}, {5, 30}},
        {ui::DisplayMode::natural, 400, 400, {170, 170}, {-1, -1}},
        {ui::DisplayMode::stretch, 40, 20, {175, 175}, {-1, -1}},
        {ui::DisplayMode::fit, 40, 20, {90, 90}, {90, 70}},   // centred, not enlarged
        {ui::DisplayMode::fit, 400, 200, {3, 90}, {90, 30}},  // scaled to 180 x 90
    };
    for (const Case& c : cases) {
        PaintedWindow pw(5);
        ui::Control& box = pw[names::tile_picture(5)];
        box.looks.border = false;
        box.looks.display = c.mode;
        box.set_picture(solid(c.width, c.height, 0xFFFF0000));
        const QImage image = pw.render();
        const QPoint origin = pw.rect("图5").topLeft();
        const auto mode = static_cast<int>(c.mode);
        EXPECT_EQ(image.pixelColor(origin + c.red), QColor(Qt::red))
            << "mode " << mode << " " << c.width << "x" << c.height;
        if (c.white.x() >= 0) {
            EXPECT_EQ(image.pixelColor(origin + c.white), QColor(Qt::white))
                << "mode " << mode << " " << c.width << "x" << c.height;
        }
    }
}

// A picture from a 24-bit file shows the right way up whichever order the file stores its
// rows in, scaled to the box or at its natural size.
TEST(StackingPaint, FilePicturesShowTheRightWayUp) {
    for (const bool top_down : {false, true}) {
        for (const ui::DisplayMode mode : {ui::DisplayMode::stretch, ui::DisplayMode::natural}) {
            PaintedWindow pw(5);
            ui::Control& box = pw[names::tile_picture(5)];
            box.looks.border = false;
            box.looks.display = mode;
            // Red over blue; with the box's 180 x 180 the natural size is the scaled size.
            const int side = mode == ui::DisplayMode::natural ? 180 : 30;
            box.set_picture(testing_support::bmp24(
                side, side, [side](int, int y) { return y < side / 2 ? 0xFF0000u : 0x0000FFu; },
                top_down));
            const QImage image = pw.render();
            const QPoint origin = pw.rect("图5").topLeft();
            const std::string label = (top_down ? "top-down, mode " : "bottom-up, mode ") +
                                      std::to_string(static_cast<int>(mode));
            EXPECT_EQ(image.pixelColor(origin + QPoint(90, 10)), QColor(Qt::red)) << label;
            EXPECT_EQ(image.pixelColor(origin + QPoint(90, 170)), QColor(Qt::blue)) << label;
        }
    }
}

// A repaint with nothing changed reuses the scaled picture; a new picture is scaled anew.
TEST(StackingPaint, ScaledPicturesAreCached) {
    PaintedWindow pw(5);
    pw[names::tile_picture(1)].set_picture(solid(300, 300, 0xFF0000FF));
    pw.render();
    const auto after_first = pw.w.scaled_pictures().scalings();
    EXPECT_GE(after_first, 1u);
    pw.render();
    EXPECT_EQ(pw.w.scaled_pictures().scalings(), after_first);
    pw[names::tile_picture(1)].set_picture(solid(300, 300, 0xFF00FF00));
    EXPECT_EQ(pw.render().pixelColor(pw.centre(names::tile_picture(1))), QColor(Qt::green));
    EXPECT_GT(pw.w.scaled_pictures().scalings(), after_first);
}

// Group boxes draw an etched frame along their edges: the top line of 属性框 shows
// below the board panel that overlaps its top edge.
TEST(StackingPaint, GroupBoxFrames) {
    PaintedWindow pw(5);
    const QImage image = pw.render();
    const QRect panel = pw.rect("属性框");
    const QRect board = pw.rect("显示框");
    int lines = 0;
    for (int y = board.bottom() + 1; y < panel.top() + 20; ++y) {
        if (paint_testing::line(image.pixelColor(60, y), pw.face())) ++lines;
    }
    EXPECT_EQ(lines, 1) << "one dark line of the etched top edge";
    // The left edge of the board panel, the whole height of the board.
    EXPECT_TRUE(paint_testing::line(image.pixelColor(board.left(), 300), pw.face()));
}

// A repaint of part of the window gives the pixels a paint of the whole gives there: what
// is left out or painted only in part because opaque controls cover it is never missed,
// whichever way the dirty area cuts across them. The panel's right edge, with the frames'
// column beside it, is where the preface panel leaves the board and the controls panel.
TEST(StackingPaint, PartialRepaintMatchesTheWholePaint) {
    for (const int draw : {1, 5}) {
        PaintedWindow pw(draw);
        pw.click(pw.centre("开始"));  // pictures on the tiles, if the panel lets the press through
        const QImage whole = pw.render();
        for (const QRect r :
             {QRect(560, 0, 16, 682), QRect(500, 540, 76, 60), QRect(0, 0, 300, 200),
              QRect(40, 40, 200, 300), QRect(574, 100, 2, 2)}) {
            const QImage part = pw.canvas().grab(r).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(part, whole.copy(r)) << "draw " << draw << " area " << r.x() << "," << r.y()
                                           << " " << r.width() << "x" << r.height();
        }
    }
}

}  // namespace
