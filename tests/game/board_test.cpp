// Board layout and size selection, driven through the size list.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"

namespace {

using testing_support::GameFixture;

// Every size lays tiles 1..n² row-major in cells of 540 / n from (15, 15) to (555, 555).
TEST(BoardLayout, GeometryOfEverySize) {
    const struct {
        int item, n, cell;
        std::vector<int> lefts;
    } sizes[] = {
        {0, 3, 180, {15, 195, 375}},
        {1, 4, 135, {15, 150, 285, 420}},
        {2, 5, 108, {15, 123, 231, 339, 447}},
        {3, 6, 90, {15, 105, 195, 285, 375, 465}},
    };
    for (const auto& s : sizes) {
        GameFixture g;
        g.pick_size(s.item);
        for (int i = 1; i <= 36; ++i) {
            const bool active = i <= s.n * s.n;
            for (const auto& name : {names::tile_label(i), names::tile_picture(i)}) {
                const ui::Control& c = g[name];
                EXPECT_EQ(c.visible(), active) << name << " on " << s.n;
                if (!active) continue;
                const int row = (i - 1) / s.n, col = (i - 1) % s.n;
                const ui::Rect expected{s.lefts[static_cast<std::size_t>(col)],
                                        s.lefts[static_cast<std::size_t>(row)], s.cell, s.cell};
                EXPECT_EQ(c.rect(), expected) << name << " on " << s.n;
            }
        }
        EXPECT_EQ(g[names::tile_picture(1)].rect().left, 15);
        EXPECT_EQ(g[names::tile_picture(s.n * s.n)].rect().right(), 555);
        EXPECT_EQ(g[names::tile_picture(s.n * s.n)].rect().bottom(), 555);
    }
}

// Going from 6 x 6 to 3 x 3 hides tiles 10..36 with their rectangles, pictures and tags
// untouched; going back shows them at their cells again, empty.
TEST(BoardLayout, InactiveTilesKeepWhatTheyHad) {
    GameFixture g;
    g.pick_size(3);
    g.click(names::start);
    const ui::Text tag20 = g[names::tile_label(20)].tag();
    const ui::PictureFile picture20 = g[names::tile_picture(20)].picture_file();
    ASSERT_FALSE(picture20.empty());
    g.pick_size(0);
    EXPECT_FALSE(g[names::tile_picture(20)].visible());
    EXPECT_EQ(g[names::tile_picture(20)].rect(), (ui::Rect{105, 285, 90, 90}));
    EXPECT_EQ(g[names::tile_picture(20)].picture_file().bytes().data(), picture20.bytes().data());
    EXPECT_EQ(g[names::tile_picture(20)].picture(), nullptr) << "not decoded while hidden";
    EXPECT_EQ(g[names::tile_label(20)].tag(), tag20);
    EXPECT_EQ(g[names::tile_picture(9)].rect(), (ui::Rect{375, 375, 180, 180}));
    g.pick_size(3);
    EXPECT_TRUE(g[names::tile_picture(20)].visible());
    EXPECT_TRUE(g[names::tile_picture(20)].picture_file().empty());
    EXPECT_EQ(g[names::tile_picture(20)].rect(), (ui::Rect{105, 285, 90, 90}));
}

// 5 x 5 first after start: tiles 10..25 leave their design-time places for their cells.
TEST(BoardLayout, FiveByFiveFirst) {
    GameFixture g;
    ASSERT_EQ(g[names::tile_label(17)].rect(), (ui::Rect{376, 208, 88, 88}));
    g.pick_size(2);
    for (int i = 10; i <= 25; ++i) {
        EXPECT_TRUE(g[names::tile_picture(i)].visible());
        EXPECT_EQ(g[names::tile_label(i)].caption(), "");
        EXPECT_EQ(g[names::tile_picture(i)].picture(), nullptr);
    }
    EXPECT_EQ(g[names::tile_label(17)].rect(), (ui::Rect{123, 339, 108, 108}));
    EXPECT_EQ(g[names::tile_picture(1)].rect(), (ui::Rect{15, 15, 108, 108}));
    EXPECT_FALSE(g[names::tile_picture(26)].visible());
}

// Picking the item already selected lays out and resets the board again.
TEST(SizeSelection, SameItemResetsTheBoard) {
    GameFixture g;
    g.click(names::start);
    ASSERT_NE(g[names::tile_picture(1)].picture(), nullptr);
    g.pick_size(0);
    EXPECT_EQ(g[names::tile_picture(1)].picture(), nullptr);
    EXPECT_EQ(g[names::start].caption(), texts::start);
}

// A size chosen in each phase of a turn leaves the board Ready: empty tiles, the caption
// texts::start, the button enabled, the question picture hidden, the verdict as it was.
TEST(SizeSelection, EveryPhaseLeadsToReady) {
    const struct {
        const char* phase;
        std::function<void(GameFixture&)> reach;
    } phases[] = {
        {"memorising", [](GameFixture& g) { g.click(names::start); }},
        {"answering", [](GameFixture& g) { g.deal_and_answer(); }},
        {"after a wrong guess",
         [](GameFixture& g) {
             g.deal_and_answer();
             g.press(names::tile_label(g.question_tile() == 1 ? 2 : 1));
         }},
        {"solved",
         [](GameFixture& g) {
             g.deal_and_answer();
             g.press(names::tile_label(g.question_tile()));
         }},
    };
    for (const auto& p : phases) {
        GameFixture g;
        p.reach(g);
        const ui::Text verdict = g[names::verdict].caption();
        g.pick_size(1);
        EXPECT_EQ(g[names::start].caption(), texts::start) << p.phase;
        EXPECT_FALSE(g[names::start].disabled()) << p.phase;
        EXPECT_FALSE(g[names::question_picture].visible()) << p.phase;
        EXPECT_EQ(g[names::verdict].caption(), verdict) << p.phase;
        for (int i = 1; i <= 16; ++i) {
            EXPECT_TRUE(g[names::tile_picture(i)].visible()) << p.phase << " tile " << i;
            EXPECT_EQ(g[names::tile_picture(i)].picture(), nullptr) << p.phase << " tile " << i;
        }
        // Not stuck: the next press deals a new turn.
        g.click(names::start);
        EXPECT_EQ(g[names::start].caption(), texts::answer) << p.phase;
        EXPECT_NE(g[names::tile_picture(16)].picture(), nullptr) << p.phase;
    }
}

}  // namespace
