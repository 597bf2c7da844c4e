// A finger on the real window: where it lands on nothing that takes a press, it presses
// the nearest control that does within a fingertip, as far as that control can be reached;
// a mouse stays exact. And the open list's rows grow to a fingertip each.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"
#include "ui/list_layout.h"

namespace {

using testing_support::GameFixture;

// Fingertips in client pixels: 44 CSS pixels at a phone's scale upright (390 / 576) and
// on its side (390 / 682).
constexpr int upright = 65;
constexpr int sideways = 77;

// A point `dy` pixels below (or above, negative) the middle of a control's bottom (or top)
// edge: outside it, in what a fingertip covers.
ui::Point beside(GameFixture& g, std::string_view name, int dy) {
    const ui::Rect r = g.w.client_rect(g[name]);
    return {r.left + r.width / 2, dy > 0 ? r.bottom() - 1 + dy : r.top + dy};
}

// A press just off 开始 or the size list means it for a finger, and nothing for a mouse.
TEST(TouchTarget, AFingerJustOffAControlPressesIt) {
    struct Case {
        const char* what;
        std::string_view control;
        int dy;
        int touch;
        bool meant;
    };
    const Case cases[] = {
        {"below 开始, upright", names::start, 12, upright, true},
        {"above 开始, sideways", names::start, -18, sideways, true},
        {"below 开始, by a mouse", names::start, 12, 0, false},
        {"too far below 开始", names::start, 20, upright, false},
        {"above the size list, upright", names::size_list, -16, upright, true},
        {"below the size list, sideways", names::size_list, 22, sideways, true},
        {"above the size list, by a mouse", names::size_list, -16, 0, false},
    };
    for (const Case& c : cases) {
        GameFixture g;
        g.w.set_touch_size(c.touch);
        const ui::Point p = beside(g, c.control, c.dy);
        ASSERT_NE(g.w.control_at(p), &g[c.control]) << c.what << ": the point is on it";
        g.click_at(p);
        if (c.control == names::start) {
            EXPECT_EQ(g[names::start].caption() == texts::answer, c.meant) << c.what;
        } else {
            EXPECT_EQ(g.w.open_list() == &g[names::size_list], c.meant) << c.what;
        }
    }
}

// While the pictures show, a finger on a tile presses its picture, which does nothing: the
// label beneath is out of reach however near, and the deal stays unanswered.
TEST(TouchTarget, AFingerNeverReachesATileUnderItsPicture) {
    GameFixture g;
    g.w.set_touch_size(upright);
    g.click(names::start);
    ASSERT_EQ(g[names::start].caption(), texts::answer);
    for (int i = 1; i <= 9; ++i) {
        const ui::Point p = g.centre(names::tile_picture(i));
        EXPECT_EQ(g.w.target_at(p), &g[names::tile_picture(i)]) << "tile " << i;
        g.click_at(p);
    }
    EXPECT_EQ(g[names::verdict].caption(), "");
    EXPECT_EQ(g[names::start].caption(), texts::answer);
}

// Once the pictures are hidden, a finger on a tile judges that tile and no other.
TEST(TouchTarget, AFingerOnATileJudgesThatTile) {
    GameFixture g;
    g.w.set_touch_size(sideways);
    g.deal_and_answer();
    const int tile = g.question_tile();
    ASSERT_GT(tile, 0);
    EXPECT_EQ(g.w.target_at(g.centre(names::tile_label(tile))), &g[names::tile_label(tile)]);
    g.click(names::tile_label(tile));
    EXPECT_EQ(g[names::verdict].caption(), texts::right);
}

// Rows a fingertip tall, and a list that holds them all, above the combo box where the
// screen ends below it.
TEST(TouchTarget, TheOpenListsRowsTakeAFingertip) {
    struct Case {
        int line;
        int touch;
        int row;
    };
    for (const Case c : {Case{25, 0, 25}, Case{25, upright, upright}, Case{90, upright, 90}}) {
        EXPECT_EQ(ui::ListLayout::row_height(c.line, c.touch), c.row);
    }
    const ui::Rect combo{366, 603, 82, 29};
    const int row = ui::ListLayout::row_height(25, sideways);
    const int total = ui::ListLayout::total_for(ui::ListLayout::total_height, combo.height, 4, row);
    const ui::Rect list = ui::ListLayout::place(combo, row, {0, 0, 576, 682}, total);
    EXPECT_GE(list.height, 4 * row + 2 * ui::ListLayout::frame);
    EXPECT_EQ(list.bottom(), combo.top) << "the list goes above where the screen ends";
    for (int r = 0; r < 4; ++r) {
        const ui::Rect rr = ui::ListLayout::row_rect(r, list.width, row);
        EXPECT_EQ(ui::ListLayout::row_at({rr.left + 1, rr.top + rr.height / 2}, list, row, 4), r);
    }
    // With the mouse, the list keeps its usual height.
    EXPECT_EQ(ui::ListLayout::total_for(ui::ListLayout::total_height, combo.height, 4, 25),
              ui::ListLayout::total_height);
}

}  // namespace
