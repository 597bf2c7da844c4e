// The open list of a combo box as the window keeps it for every backend: its place on the
// screen, the row under a point, the pointer's rule for picking, its keys, and telling the
// view when the highlight moves.
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "ui/list_layout.h"
#include "ui/window.h"

namespace {

using ui::Key;
using ui::ListLayout;
using ui::Rect;

// The list goes under the control so that the two are `total` tall, flips above where the
// work area ends too soon below and there is room above, and keeps at least one row.
TEST(ListLayout, PlacesTheListUnderOrAboveTheControl) {
    struct Case {
        const char* what;
        Rect control;
        int row_height;
        Rect work;
        int total;
        Rect expected;
    };
    const Case cases[] = {
        {"room below", {100, 100, 80, 20}, 16, {0, 0, 1280, 1024}, 160, {100, 120, 80, 140}},
        {"touching the work area's end",
         {100, 864, 80, 20},
         16,
         {0, 0, 1280, 1024},
         160,
         {100, 884, 80, 140}},
        {"one pixel short below: above",
         {100, 865, 80, 20},
         16,
         {0, 0, 1280, 1024},
         160,
         {100, 725, 80, 140}},
        {"no room on either side: below",
         {100, 100, 80, 20},
         16,
         {0, 50, 1280, 200},
         160,
         {100, 120, 80, 140}},
        {"a work area that does not start at 0",
         {100, 950, 80, 20},
         16,
         {0, 40, 1280, 1000},
         160,
         {100, 810, 80, 140}},
        {"at a larger scale",
         {150, 150, 120, 30},
         24,
         {0, 0, 1920, 1080},
         240,
         {150, 180, 120, 210}},
        {"a control taller than the total keeps one row",
         {0, 0, 80, 170},
         16,
         {0, 0, 800, 600},
         160,
         {0, 170, 80, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListLayout::place(c.control, c.row_height, c.work, c.total), c.expected);
    }
}

// Rows lie one under another inside the one-pixel frame; the frame, the space below the
// last row and everything outside the list are on no row.
TEST(ListLayout, RowUnderAPoint) {
    const Rect list{0, 0, 80, 140};
    struct Case {
        ui::Point at;
        int row;
    };
    const Case cases[] = {
        {{40, 0}, -1},  {{40, 1}, 0},   {{40, 16}, 0},   {{40, 17}, 1},
        {{40, 64}, 3},  {{40, 65}, -1}, {{0, 10}, 0},    {{79, 10}, 0},
        {{80, 10}, -1}, {{-1, 10}, -1}, {{40, 139}, -1}, {{40, 140}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListLayout::row_at(c.at, list, 16, 4), c.row) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(ListLayout::row_rect(2, 80, 16), (Rect{1, 33, 78, 16}));
}

class OpenList : public ::testing::Test {
  protected:
    OpenList() {
        w.connect(platform, platform);
        list.set_items({"3x3", "4x4", "5x5", "6x6"});
        list.set_current_item(0);
        w.bind(list, ui::Event::item_selected, [this] { ++picks; });
        w.create();
    }
    testing_support::FakePlatform platform;
    ui::Window w{"list", 200, 200};
    ui::Control& list = w.add(ui::Kind::combo_box, "list", nullptr, {10, 10, 80, 20});
    int picks = 0;
};

// The release of the press that opened the list picks nothing, whatever lies under it;
// once the pointer has moved or pressed inside the list, a release on a row picks it.
TEST_F(OpenList, ThePointerPicksOnlyOnceItCameInside) {
    w.press({20, 20});
    ASSERT_EQ(w.open_list(), &list);
    w.list_pointer_released(2);
    EXPECT_EQ(w.open_list(), &list) << "the opening press's release";
    w.list_pointer_moved(2);
    EXPECT_EQ(w.list_highlight(), 2);
    w.list_pointer_moved(-1);
    EXPECT_EQ(w.list_highlight(), 2) << "between rows the highlight stays";
    w.list_pointer_released(-1);
    EXPECT_EQ(w.open_list(), &list) << "a release on no row picks nothing";
    w.list_pointer_released(3);
    EXPECT_EQ(w.open_list(), nullptr);
    EXPECT_EQ(list.current_item(), 3);
    EXPECT_EQ(picks, 1);

    w.press({20, 20});
    w.list_pointer_pressed(1);
    w.list_pointer_released(1);
    EXPECT_EQ(list.current_item(), 1) << "a press inside counts as coming inside";
    EXPECT_EQ(picks, 2);
}

// The view hears of the highlight only when it moves, by the pointer or by the keys.
TEST_F(OpenList, TheViewHearsOfEveryHighlightChangeOnce) {
    w.press({20, 20});
    const int before = platform.highlight_changes;
    w.list_pointer_moved(0);
    EXPECT_EQ(platform.highlight_changes, before) << "already lit: the current item";
    w.list_pointer_moved(1);
    w.list_pointer_moved(1);
    EXPECT_EQ(platform.highlight_changes, before + 1);
    w.key(Key::down);
    w.key(Key::down);
    w.key(Key::down);  // already on the last row
    EXPECT_EQ(w.list_highlight(), 3);
    EXPECT_EQ(platform.highlight_changes, before + 3);
    w.key(Key::up);
    EXPECT_EQ(platform.highlight_changes, before + 4);
}

// The list's keys: the arrows move the highlight within the rows, Enter and Space pick the
// lit row, Esc and Tab close without a pick.
TEST_F(OpenList, Keys) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        bool open;
        int current;
        int picks;
    };
    const Case cases[] = {
        {"Down then Enter", {Key::down, Key::enter}, false, 1, 1},
        {"Up at the top stays", {Key::up, Key::space}, false, 0, 1},
        {"Esc closes without a pick", {Key::down, Key::escape}, false, 0, 0},
        {"Tab closes without a pick", {Key::down, Key::tab}, false, 0, 0},
        {"only the arrows", {Key::down, Key::down}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.set_current_item(0);
        picks = 0;
        w.press({20, 20});
        for (Key k : c.keys) w.key(k);
        EXPECT_EQ(w.open_list() != nullptr, c.open);
        EXPECT_EQ(list.current_item(), c.current);
        EXPECT_EQ(picks, c.picks);
        w.close_list();
    }
}

}  // namespace
