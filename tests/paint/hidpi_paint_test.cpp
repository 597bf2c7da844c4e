// Drawing at a device pixel ratio of 2 (this program runs with QT_SCALE_FACTOR=2): the
// window keeps its logical layout, pictures are scaled from their full-size sources to the
// device pixels, and text and frames are as sharp as at ratio 1, twice as large.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "names/controls.h"
#include "names/texts.h"
#include "painted_window.h"

namespace {

using paint_testing::PaintedWindow;

// The canvas drawn into an image of the given ratio, as a screen of that ratio shows it.
QImage render_at(PaintedWindow& pw, qreal ratio) {
    QImage image(pw.canvas().size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    pw.canvas().render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

// What the window's own backing store holds: the real path to the screen.
QImage grab(PaintedWindow& pw) {
    QImage image = pw.canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

QRect doubled(const QRect& r) {
    return {2 * r.left(), 2 * r.top(), 2 * r.width(), 2 * r.height()};
}

QImage doubled_smoothly(const QImage& image) {
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int grey(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y));
}

// Mean absolute difference of the grey levels of two images of the same size.
double mean_difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) sum += std::abs(grey(a, x, y) - grey(b, x, y));
    }
    return sum / (a.width() * a.height());
}

// The mean squared difference of neighbouring grey levels, across and down. An edge of a
// given contrast spread over twice the pixels gives half of it; fine lines lost to a lower
// resolution give none.
double fine_detail(const QImage& image) {
    double sum = 0;
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            const int g = grey(image, x, y);
            const int across = grey(image, x + 1, y) - g;
            const int down = grey(image, x, y + 1) - g;
            sum += across * across + down * down;
        }
    }
    return sum / ((image.width() - 1) * (image.height() - 1));
}

// The mean width, in pixels, of the soft band between a light background and dark ink
// along the rows of `area`: the pixels strictly between the two levels where a row
// crosses from one to the other. A crisp edge has a band of about one pixel.
double edge_width(const QImage& image, const QRect& area, int ink_below, int background_above) {
    int crossings = 0;
    int soft = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int last_level = 0;  // -1 ink, +1 background, 0 none yet
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const int g = grey(image, x, y);
            const int level = g < ink_below ? -1 : g > background_above ? 1 : 0;
            if (level == 0) {
                ++run;
                continue;
            }
            if (last_level != 0 && level != last_level) {
                ++crossings;
                soft += run;
            }
            last_level = level;
            run = 0;
        }
    }
    return crossings == 0 ? 1e9 : static_cast<double>(soft) / crossings;
}

// The bounding box of the ink in `area`.
QRect ink_box(const QImage& image, const QRect& area, int ink_below) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (grey(image, x, y) < ink_below) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A picture box's area inside its one-pixel border, in client coordinates.
QRect inside(const PaintedWindow& pw, std::string_view name) {
    const QRect r = pw.rect(name);
    return pw[name].looks.border ? r.adjusted(1, 1, -1, -1) : r;
}

// The window keeps its logical size and places at ratio 2: the backing store holds twice
// as many pixels each way, and halving it gives back the picture drawn at ratio 1.
TEST(HiDpiPaint, LayoutIsKept) {
    PaintedWindow pw(5);
    pw.click(pw.centre(names::start));  // a dealt board: pictures, frames and text everywhere
    ASSERT_EQ(pw.canvas().devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    EXPECT_EQ(pw.canvas().size(), QSize(576, 682));
    EXPECT_EQ(pw.frame.size(), QSize(576, 682));

    const QImage sharp = grab(pw);
    ASSERT_EQ(sharp.size(), QSize(1152, 1364));
    const QImage plain = render_at(pw, 1);
    const QImage halved =
        sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double same_place = mean_difference(halved, plain);
    // The yardstick: the same picture two pixels off.
    const double moved = mean_difference(halved, plain.copy(plain.rect().translated(2, 2)));
    EXPECT_LT(same_place, 3.0);
    EXPECT_GT(moved, 4 * same_place) << same_place << " vs " << moved;
}

// Tile pictures, the logo and the fingerprint are scaled from their full-size sources to
// the device pixels: at ratio 2 they hold the detail their sources have beyond what the
// ratio-1 drawing, doubled, can show. A 300-pixel tile shown at 180 logical pixels gains
// by 300 / 180, the 1024-pixel logo and the 400-pixel fingerprint by the full factor 2.
TEST(HiDpiPaint, PicturesUseTheirFullResolution) {
    PaintedWindow pw(1);
    pw[names::logo].set_visible(true);
    const QImage preface_sharp = grab(pw);
    const QImage preface_plain = render_at(pw, 1);

    PaintedWindow board(5);
    board.click(board.centre(names::start));  // deals 3x3: tiles of 180 logical pixels
    const QImage board_sharp = grab(board);
    const QImage board_plain = render_at(board, 1);

    struct Case {
        PaintedWindow& window;
        std::string name;
        const QImage& sharp;
        const QImage& plain;
    };
    const std::vector<Case> cases = {
        {board, "图1", board_sharp, board_plain},
        {board, "图5", board_sharp, board_plain},
        {pw, "Logo", preface_sharp, preface_plain},
        {pw, "点击进入", preface_sharp, preface_plain},
    };
    for (const Case& c : cases) {
        const QRect area = inside(c.window, c.name);
        // Every source here is wider than its box: the ratio-1 drawing is bound by the box,
        // the ratio-2 one by the source or twice the box.
        const int source_width = c.window[c.name].picture()->width();
        ASSERT_GE(source_width, area.width()) << c.name;
        const double gain = std::min(2.0, static_cast<double>(source_width) / area.width());

        const QImage sharp = c.sharp.copy(doubled(area));
        const QImage upscaled = doubled_smoothly(c.plain.copy(area));
        const double detail = fine_detail(sharp);
        const double upscaled_detail = fine_detail(upscaled);
        EXPECT_GT(detail, 0.8 * gain * upscaled_detail)
            << c.name << ": " << detail << " vs " << upscaled_detail << ", gain " << gain;
        // Still the same picture in the same place.
        EXPECT_LT(mean_difference(sharp, upscaled), 12.0) << c.name;
    }
}

// Glyphs and frames: the soft band along an edge is no wider in device pixels at ratio 2
// than at ratio 1, where a doubled ratio-1 drawing would have it twice as wide, and the
// ink is twice as large.
TEST(HiDpiPaint, TextAndFramesAreSharp) {
    PaintedWindow pw(1);
    PaintedWindow dealt(5);
    dealt.click(dealt.centre(names::start));  // the button now reads 回答
    PaintedWindow board(5);
    board.click(board.centre(names::start));  // deal
    board.click(board.centre(names::start));  // answer: the tiles show their bare labels

    struct Case {
        PaintedWindow& window;
        const char* what;
        QRect area;
        int ink_below;
        int background_above;
    };
    // A strip across the left border of a tile's label: the face colour on both sides.
    const QRect tile = board.rect("文字1");
    const QRect border(tile.left() - 4, tile.top() + 8, 9, tile.height() - 16);
    const std::vector<Case> cases = {
        {pw, "the orange heading", pw.rect("透明标签1"), 190, 245},
        {pw, "the red countdown", pw.rect("计时1"), 110, 245},
        {dealt, "the button's caption", dealt.rect(texts::start).adjusted(6, 6, -6, -6), 100, 200},
        {board, "a tile's border", border, 160, 225},
    };
    for (const Case& c : cases) {
        const QImage sharp = grab(c.window);
        const QImage plain = render_at(c.window, 1);
        const double width_1 = edge_width(plain, c.area, c.ink_below, c.background_above);
        const double width_2 = edge_width(sharp, doubled(c.area), c.ink_below, c.background_above);
        const double width_doubled =
            edge_width(doubled_smoothly(plain), doubled(c.area), c.ink_below, c.background_above);
        EXPECT_LE(width_2, width_1 + 0.5) << c.what << ": " << width_2 << " vs " << width_1;
        EXPECT_GT(width_doubled, width_2 + 0.5) << c.what << ": " << width_doubled;

        const QRect ink_1 = ink_box(plain, c.area, c.ink_below);
        const QRect ink_2 = ink_box(sharp, doubled(c.area), c.ink_below);
        ASSERT_FALSE(ink_1.isEmpty()) << c.what;
        EXPECT_NEAR(ink_2.width(), 2 * ink_1.width(), 3) << c.what;
        EXPECT_NEAR(ink_2.height(), 2 * ink_1.height(), 3) << c.what;
    }
}

}  // namespace
