// The turn: a Start press deals and shows, an Answer press hides and asks; the tile
// judgement answers. Driven by presses at the places of the controls.
#include <gtest/gtest.h>

#include <set>

#include "game/judgement.h"
#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"

namespace {

using testing_support::GameFixture;

// Whether two boxes hold pictures that show the same pixels, shown or not.
bool same_pixels(const ui::Control& a, const ui::Control& b) {
    const ui::Picture pa = ui::decode_picture(a.picture_file());
    const ui::Picture pb = ui::decode_picture(b.picture_file());
    return !pa.empty() && pa.pixels(0) == pb.pixels(0);
}

// A 6 x 6 deal puts every picture 1..36 on the board once, as bare decimal tags, and the
// question on exactly one tile, whose picture the question box carries.
TEST(Turn, DealOnSixBySix) {
    GameFixture g;
    g.pick_size(3);
    g.click(names::start);
    std::set<int> numbers;
    for (int i = 1; i <= 36; ++i) {
        const ui::Text tag = g[names::tile_label(i)].tag();
        EXPECT_EQ(ui::to_text(static_cast<int>(ui::to_number(tag))), tag) << "bare decimal text";
        numbers.insert(static_cast<int>(ui::to_number(tag)));
        EXPECT_NE(g[names::tile_picture(i)].picture(), nullptr);
    }
    EXPECT_EQ(numbers.size(), 36u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 36);
    const int q = g.question_tile();
    ASSERT_NE(q, 0);
    EXPECT_TRUE(same_pixels(g[names::question_picture], g[names::tile_picture(q)]));
}

// The deal keeps each number at its first draw; tile i shows deal[i]; the question is
// deal[k] for the drawn k. Repeated draws add nothing.
TEST(Turn, DealAppendsOnlyNewNumbers) {
    GameFixture g;
    g.random.script = {7, 7, 36, 7, 1, 36, 2};
    for (int v = 3; v <= 35; ++v) g.random.script.push_back(v);
    g.random.script.push_back(4);  // the question index k: tile 4
    g.click(names::start);
    const char* expected[] = {"7", "36", "1", "2", "3", "4", "5", "6", "8"};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(g[names::tile_label(i)].tag(), expected[i - 1]) << i;
    EXPECT_EQ(g[names::question_text].caption(), "2");
    EXPECT_TRUE(g.random.script.empty());
    // Inactive tiles are not touched by the deal.
    EXPECT_EQ(g[names::tile_label(10)].tag(), "");
    EXPECT_EQ(g[names::tile_picture(10)].picture(), nullptr);
}

// The whole turn as a sequence of states: Ready, memorising, answering, a wrong guess,
// solved (locked), a new turn.
TEST(Turn, StatesOfATurn) {
    GameFixture g;
    ui::Control& start = g[names::start];
    ui::Control& verdict = g[names::verdict];

    g.click(names::start);  // Ready -> memorising
    EXPECT_EQ(start.caption(), texts::answer);
    EXPECT_FALSE(start.disabled());
    EXPECT_EQ(verdict.caption(), "");
    EXPECT_FALSE(g[names::question_picture].visible());
    EXPECT_FALSE(g[names::question_picture].picture_file().empty());
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(g[names::tile_picture(i)].visible());
    const int q = g.question_tile();
    ASSERT_NE(q, 0);

    g.press(names::tile_label(q));  // a tile press in the memorising phase lands on a picture box
    EXPECT_EQ(verdict.caption(), "");

    g.click(names::start);  // memorising -> answering
    EXPECT_EQ(start.caption(), texts::start);
    EXPECT_TRUE(start.disabled());
    EXPECT_TRUE(g[names::question_picture].visible());
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(g[names::tile_picture(i)].visible());
    g.click(names::start);  // disabled: nothing
    EXPECT_EQ(start.caption(), texts::start);

    const int wrong = q == 1 ? 2 : 1;
    g.press(names::tile_label(wrong));  // answering -> after a wrong guess
    EXPECT_EQ(verdict.caption(), texts::wrong);
    EXPECT_EQ(verdict.text_colour(), 0u);
    EXPECT_TRUE(verdict.visible());
    EXPECT_FALSE(start.disabled());
    EXPECT_TRUE(g[names::tile_picture(wrong)].visible());
    g.press(names::tile_label(wrong));  // a revealed tile takes no more presses
    EXPECT_EQ(verdict.caption(), texts::wrong);

    g.press(names::tile_label(q));  // -> solved
    EXPECT_EQ(verdict.caption(), texts::right);
    EXPECT_EQ(verdict.text_colour(), 255u);
    EXPECT_TRUE(g[names::tile_picture(q)].visible());
    EXPECT_TRUE(g[names::tile_picture(wrong)].visible());

    const int other = (q != 3 && wrong != 3) ? 3 : (q != 4 && wrong != 4 ? 4 : 5);
    g.press(names::tile_label(other));  // locked
    EXPECT_FALSE(g[names::tile_picture(other)].visible());
    EXPECT_EQ(verdict.caption(), texts::right);

    g.click(names::start);  // solved -> a new turn
    EXPECT_EQ(start.caption(), texts::answer);
    EXPECT_EQ(verdict.caption(), "");
    EXPECT_EQ(verdict.text_colour(), 255u) << "the colour stays until the next verdict";
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(g[names::tile_picture(i)].visible());
    g.click(names::start);
    g.press(names::tile_label(g.question_tile()));
    EXPECT_EQ(verdict.caption(), texts::right) << "judged again after the next answer";
}

// A new turn after a wrong guess abandons the question and covers every tile again.
TEST(Turn, NewTurnAfterAWrongGuess) {
    GameFixture g;
    g.deal_and_answer();
    const int wrong = g.question_tile() == 1 ? 2 : 1;
    g.press(names::tile_label(wrong));
    g.click(names::start);
    EXPECT_EQ(g[names::verdict].caption(), "");
    EXPECT_FALSE(g[names::question_picture].visible());
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(g[names::tile_picture(i)].visible());
}

// Label i always reveals picture box i, on every tile of the largest board.
TEST(Judgement, LabelRevealsItsOwnPictureBox) {
    GameFixture g;
    g.pick_size(3);
    g.deal_and_answer();
    const int q = g.question_tile();
    for (int i = 1; i <= 36; ++i) {
        if (i == q) continue;
        g.press(names::tile_label(i));
        for (int j = 1; j <= 36; ++j) {
            const bool revealed = j <= i && j != q;
            ASSERT_EQ(g[names::tile_picture(j)].visible(), revealed) << "after pressing " << i;
        }
        ASSERT_EQ(g[names::verdict].caption(), texts::wrong);
    }
    g.press(names::tile_label(q));
    EXPECT_EQ(g[names::verdict].caption(), texts::right);
}

// With no current item the button only alternates its caption and shows the question box.
TEST(Turn, NoCurrentItem) {
    GameFixture g;
    g[names::size_list].set_current_item(-1);
    g.click(names::start);
    EXPECT_EQ(g[names::start].caption(), texts::answer);
    EXPECT_EQ(g[names::tile_picture(1)].picture(), nullptr);
    EXPECT_EQ(g[names::question_text].caption(), "标签");
    g.click(names::start);
    EXPECT_EQ(g[names::start].caption(), texts::start);
    EXPECT_TRUE(g[names::question_picture].visible());
    EXPECT_FALSE(g[names::start].disabled());
    EXPECT_TRUE(g[names::tile_picture(1)].visible());
}

}  // namespace
