// The main window as defined: its controls, its state when first shown, the pointer rule
// over the real layout, the focus order and the keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"

namespace {

using testing_support::GameFixture;

std::vector<std::string_view> names_of(const std::vector<ui::Control*>& controls) {
    std::vector<std::string_view> out;
    for (const auto* c : controls) out.push_back(c->name());
    return out;
}

using Names = std::vector<std::string_view>;

// All 92 controls exist, each panel stacked as defined.
TEST(MainWindowDefinition, ControlsAndStacking) {
    GameFixture g;
    EXPECT_EQ(g.w.controls().size(), 92u);
    EXPECT_EQ(names_of(g.w.top_level()),
              (Names{names::preface_panel, names::board, names::controls_panel}));
    EXPECT_EQ(names_of(g[names::preface_panel].children()),
              (Names{names::fingerprint, names::preface_clock, names::signature, names::countdown,
                     names::preface_heading, names::preface_statement, names::agreement,
                     names::logo, names::backdrop}));
    EXPECT_EQ(names_of(g[names::controls_panel].children()),
              (Names{names::settings_frame, names::verdict, names::question_text, names::start,
                     names::question_frame}));
    EXPECT_EQ(names_of(g[names::settings_frame].children()),
              (Names{names::size_list, names::automatic_mode}));
    EXPECT_EQ(names_of(g[names::question_frame].children()), Names{names::question_picture});
    EXPECT_EQ(g[names::board].children().size(), 2u * names::tile_count);
}

// On every board size, each active tile's picture box lies over its own label: the press
// at the tile lands on the picture while it shows and on the label once it is hidden.
TEST(MainWindowDefinition, EveryPictureLiesOverItsOwnLabel) {
    for (int item = 0; item <= 3; ++item) {
        GameFixture g;
        g.pick_size(item);
        const int n = item + 3;
        for (int i = 1; i <= n * n; ++i) {
            const ui::Control& picture = g[names::tile_picture(i)];
            const ui::Control& label = g[names::tile_label(i)];
            ASSERT_EQ(picture.rect(), label.rect()) << n << "x" << n << " tile " << i;
            EXPECT_EQ(g.w.control_at(g.centre(names::tile_label(i))), &picture)
                << n << "x" << n << " tile " << i;
            g[names::tile_picture(i)].set_visible(false);
            EXPECT_EQ(g.w.control_at(g.centre(names::tile_label(i))), &label)
                << n << "x" << n << " tile " << i;
        }
    }
}

// Who takes a press at the place of a control, with the preface shown or hidden.
TEST(MainWindowPointer, WhoTakesThePress) {
    struct Case {
        int preface_draw;  // 1: panel shown, 5: hidden
        std::string place_of;
        bool disable_start;
        std::string expected;  // empty: nothing takes it
    };
    const Case cases[] = {
        {1, std::string(names::start), false,
         std::string(names::start)},  // no control of the panel covers the button
        {1, std::string(names::size_list), false,
         std::string(names::backdrop)},  // the panel's transparent label does
        {1, std::string(names::fingerprint), false, std::string(names::fingerprint)},
        {1, std::string(names::agreement), false, std::string(names::agreement)},
        {1, names::tile_picture(1), false,
         names::tile_picture(1)},  // the panel lets the board through
        {5, std::string(names::size_list), false, std::string(names::size_list)},
        {5, std::string(names::start), false, std::string(names::start)},
        {5, std::string(names::start), true, ""},  // a disabled button lets the press pass
        {5, names::tile_picture(5), false, names::tile_picture(5)},
        {1, std::string(names::preface_heading), false, std::string(names::preface_heading)},
        {5, std::string(names::preface_heading), false,
         names::tile_picture(2)},  // the hidden panel hides its controls
    };
    for (const Case& c : cases) {
        GameFixture g(c.preface_draw);
        g[names::start].set_disabled(c.disable_start);
        const ui::Control* got = g.w.control_at(g.centre(c.place_of));
        const std::string what = c.place_of + " with draw " + std::to_string(c.preface_draw);
        if (!c.expected.empty()) {
            ASSERT_NE(got, nullptr) << what;
            EXPECT_EQ(got->name(), c.expected) << what;
        } else {
            EXPECT_EQ(got, nullptr) << what;
        }
    }
}

// Tab and Shift+Tab cycle through the shown, enabled controls that take the focus.
TEST(MainWindowKeys, FocusOrder) {
    {
        GameFixture g(5);  // panel hidden: its check box is out of the cycle
        std::vector<std::string_view> order;
        for (int i = 0; i < 4; ++i) {
            g.w.key(ui::Key::tab);
            order.push_back(g.w.focus()->name());
        }
        EXPECT_EQ(order, (std::vector<std::string_view>{names::start, names::size_list,
                                                        names::start, names::size_list}));
        g.w.key(ui::Key::backtab);
        EXPECT_EQ(g.w.focus()->name(), names::start);
        g[names::start].set_disabled(true);
        g.w.key(ui::Key::tab);
        g.w.key(ui::Key::tab);
        EXPECT_EQ(g.w.focus()->name(), names::size_list) << "a disabled control is skipped";
    }
    {
        GameFixture g(1);  // panel shown
        std::vector<std::string_view> order;
        for (int i = 0; i < 4; ++i) {
            g.w.key(ui::Key::tab);
            order.push_back(g.w.focus()->name());
        }
        EXPECT_EQ(order, (std::vector<std::string_view>{names::start, names::size_list,
                                                        names::agreement, names::start}));
        g.w.key(ui::Key::backtab);
        EXPECT_EQ(g.w.focus()->name(), names::agreement);
    }
}

// Space presses the focused button or toggles the focused check box, as a click does.
TEST(MainWindowKeys, SpaceClicks) {
    GameFixture g(1);
    g.w.key(ui::Key::tab);
    g.w.key(ui::Key::space);
    EXPECT_EQ(g[names::start].caption(), texts::answer);
    g.w.key(ui::Key::tab);
    g.w.key(ui::Key::tab);
    ASSERT_EQ(g.w.focus()->name(), names::agreement);
    g.platform.answers.push_back(ui::Answer::no);
    g.w.key(ui::Key::space);
    EXPECT_EQ(g.platform.questions.size(), 1u);
    EXPECT_TRUE(g[names::agreement].checked());
}

// Esc closes the window, unless the open size list takes it: then only the list closes.
TEST(MainWindowKeys, Escape) {
    GameFixture g;
    g.click(names::size_list);
    ASSERT_EQ(g.w.open_list(), &g[names::size_list]);
    g.w.key(ui::Key::escape);
    EXPECT_EQ(g.w.open_list(), nullptr);
    EXPECT_EQ(g.platform.close_requests, 0);
    g.w.key(ui::Key::escape);
    EXPECT_EQ(g.platform.close_requests, 1);
}

// The view hears that the shown pictures changed once for each event that changed them,
// however many tiles the handler wrote, and not at all for one that changed none.
TEST(MainWindowView, ToldOfChangedPicturesOncePerEvent) {
    GameFixture g;
    struct Step {
        const char* what;
        std::function<void()> act;
        int told;
    };
    const Step steps[] = {
        {"6x6 picked on an empty board", [&] { g.pick_size(3); }, 0},
        {"Start press", [&] { g.click(names::start); }, 1},
        {"Answer press", [&] { g.click(names::start); }, 1},
        {"a tile judged", [&] { g.press(names::tile_label(1)); }, 1},
        {"3x3 picked over a dealt board", [&] { g.pick_size(0); }, 1},
    };
    for (const Step& step : steps) {
        const int before = g.platform.pictures_changes;
        step.act();
        EXPECT_EQ(g.platform.pictures_changes - before, step.told) << step.what;
    }
}

}  // namespace
