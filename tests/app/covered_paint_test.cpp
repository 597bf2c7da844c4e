// The paint walk on the main window itself.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "game_fixture.h"
#include "names/controls.h"
#include "ui/paint_order.h"

namespace {

// While the preface panel shows, nothing inside the board or the controls panel under it
// is painted; the two panels themselves are, in the column of their frames right of it.
TEST(PaintOrderOfTheMainWindow, NothingUnderTheShownPrefacePanelIsPainted) {
    testing_support::GameFixture game(1);
    ASSERT_TRUE(game.w.shown(game[names::preface_panel]));
    const ui::PaintOrder o = ui::paint_order(
        game.w, {0, 0, game.w.client_width(), game.w.client_height()}, &ui::fills_its_place);
    std::set<const ui::Control*> painted;
    for (const ui::PaintStep& s : o.steps) painted.insert(s.control);
    for (const ui::PaintStep& s : o.steps) {
        if (s.control == &game[names::board] || s.control == &game[names::controls_panel]) {
            // The panel covers x 0 to 573; the two end at 574.
            EXPECT_EQ(s.clip.left, 573) << s.control->name();
            EXPECT_EQ(s.clip.width, 1) << s.control->name();
        }
    }
    for (std::string_view panel : {names::board, names::controls_panel}) {
        EXPECT_TRUE(painted.contains(&game[panel])) << panel;
    }
    for (const ui::Control* c : painted) {
        for (const ui::Control* p = c->parent(); p; p = p->parent()) {
            EXPECT_NE(p, &game[names::board]) << c->name();
            EXPECT_NE(p, &game[names::controls_panel]) << c->name();
        }
    }
    for (std::string_view shown :
         {names::preface_panel, names::fingerprint, names::countdown, names::preface_heading,
          names::preface_statement, names::agreement}) {
        EXPECT_TRUE(painted.contains(&game[shown])) << shown;
    }
}

}  // namespace
