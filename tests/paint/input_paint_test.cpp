// Qt input reaches the model and the model's states show: clicks on the button, Tab and
// Esc, the popup list with mouse and keys, the hand pointer, the button's pressed and
// disabled looks, and the animation of a shown picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "names/controls.h"
#include "names/texts.h"
#include "painted_window.h"
#include "tests/image/gif_fixture.h"

namespace {

using paint_testing::PaintedWindow;

QImage part(const QImage& image, const QRect& r) {
    return image.copy(r);
}

// The darkest pixel of an area: text ink of a caption.
int darkest(const QImage& image, const QRect& r) {
    int least = 255;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            least = std::min(least, image.pixelColor(x, y).lightness());
        }
    }
    return least;
}

// A click on 开始 runs the Start press; a press held on the button draws it sunken; after
// the Answer press the disabled button draws its caption greyed.
TEST(InputPaint, ButtonClickPressedAndDisabledLooks) {
    PaintedWindow pw(5);
    const QRect button = pw.rect(texts::start);
    const QImage normal = part(pw.render(), button);

    QTest::mousePress(&pw.canvas(), Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_NE(part(pw.render(), button), normal) << "pressed looks differ";
    QTest::mouseRelease(&pw.canvas(), Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_EQ(pw[names::start].caption(), texts::answer);

    const int enabled_ink = darkest(pw.render(), button.adjusted(8, 8, -8, -8));
    pw.click(button.center());
    ASSERT_TRUE(pw[names::start].disabled());
    const int disabled_ink = darkest(pw.render(), button.adjusted(8, 8, -8, -8));
    EXPECT_GT(disabled_ink, enabled_ink + 40) << enabled_ink << " vs " << disabled_ink;
}

// Tab moves the model's focus (Qt's own focus chain does not take it), and Esc closes
// the window through the model's close request, after the handler returns.
TEST(InputPaint, TabAndEscapeReachTheModel) {
    PaintedWindow pw(5);
    pw.canvas().setFocus();
    QTest::keyClick(&pw.canvas(), Qt::Key_Tab);
    EXPECT_EQ(pw.w.focus(), &pw[names::start]);
    EXPECT_TRUE(pw.canvas().hasFocus());
    QTest::keyClick(&pw.canvas(), Qt::Key_Tab);
    EXPECT_EQ(pw.w.focus(), &pw[names::size_list]);
    QTest::keyClick(&pw.canvas(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pw.w.focus(), &pw[names::start]);

    QTest::keyClick(&pw.canvas(), Qt::Key_Escape);
    EXPECT_TRUE(pw.frame.isVisible()) << "the close is queued";
    QApplication::processEvents();
    EXPECT_FALSE(pw.frame.isVisible());
}

// The size list opens right under the combo box, both 160 pixels tall in all; arrow keys
// and Enter in it pick an item as the user's pick, Esc closes it with nothing picked.
TEST(InputPaint, PopupListByMouseAndKeys) {
    PaintedWindow pw(5);
    const QRect combo = pw.rect("组合框1");
    pw.click(combo.center());
    ui::qt::ListPopup& popup = pw.canvas().popup();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(pw.w.open_list(), &pw[names::size_list]);
    const QPoint combo_global = pw.canvas().mapToGlobal(combo.topLeft());
    EXPECT_EQ(popup.geometry().top(), combo_global.y() + combo.height());
    EXPECT_EQ(popup.geometry().left(), combo_global.x());
    EXPECT_EQ(popup.height() + combo.height(), 160);

    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(pw.w.open_list(), nullptr);
    EXPECT_EQ(pw[names::size_list].current_item(), 0);

    pw.click(combo.center());
    ASSERT_TRUE(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Down);
    QTest::keyClick(&popup, Qt::Key_Down);
    QTest::keyClick(&popup, Qt::Key_Return);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(pw[names::size_list].current_item(), 2);
    EXPECT_TRUE(pw[names::tile_picture(25)].visible()) << "the 5 x 5 board is laid out";

    pw.click(combo.center());
    ASSERT_TRUE(popup.isVisible());
    const QPoint row4(popup.width() / 2, 1 + popup.row_height() * 3 + popup.row_height() / 2);
    QTest::mouseMove(&popup, row4);
    QTest::mouseClick(&popup, Qt::LeftButton, Qt::NoModifier, row4);
    EXPECT_EQ(pw[names::size_list].current_item(), 3);
    EXPECT_TRUE(pw[names::tile_picture(36)].visible());
}

// The hand pointer shows over the fingerprint and the arrow elsewhere.
TEST(InputPaint, HandPointerOverTheFingerprint) {
    PaintedWindow pw(1);
    QTest::mouseMove(&pw.canvas(), pw.centre(names::fingerprint));
    EXPECT_EQ(pw.canvas().cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&pw.canvas(), pw.centre(names::preface_heading));
    EXPECT_EQ(pw.canvas().cursor().shape(), Qt::ArrowCursor);

    ui::Cursor hand;
    hand.image.width = hand.image.height = 32;
    hand.image.pixels.assign(32 * 32, 0xFFFFFF00);
    hand.hot_x = 6;
    pw.canvas().set_hand_cursor(hand);
    QTest::mouseMove(&pw.canvas(), pw.centre(names::fingerprint));
    EXPECT_EQ(pw.canvas().cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(pw.canvas().cursor().hotSpot(), QPoint(6, 0));
}

// An animated picture advances by its frame delays while its box is shown, repainting
// that box, and stops while the box is hidden.
TEST(InputPaint, AnimationRunsOnlyWhileShown) {
    PaintedWindow pw(1);
    // Red, then blue over it, 40 ms each.
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::vector<fixture::GifFrame> frames = {fixture::solid_frame(0, 0, 4, 4, 1),
                                                   fixture::solid_frame(0, 0, 4, 4, 3)};
    ui::Control& box = pw[names::fingerprint];
    box.set_picture(fixture::encode_gif(4, 4, colours, frames));
    // The window runs the animation on a timer of the services, beside the countdown's.
    const std::size_t running = pw.services.running_timers();
    EXPECT_GE(running, 1u);
    EXPECT_EQ(pw.render().pixelColor(pw.centre(names::fingerprint)), QColor(Qt::red));

    QElapsedTimer clock;
    clock.start();
    while (box.frame() == 0 && clock.elapsed() < 2000) {
        QTest::qWait(5);
    }
    EXPECT_EQ(box.frame(), 1);
    EXPECT_EQ(pw.render().pixelColor(pw.centre(names::fingerprint)), QColor(Qt::blue));

    pw[names::preface_panel].set_visible(false);
    EXPECT_EQ(pw.services.running_timers(), running - 1);
    pw[names::preface_panel].set_visible(true);
    EXPECT_EQ(pw.services.running_timers(), running);
}

}  // namespace
