// The turn: a Start press deals and shows, an Answer press hides and asks; the tile
// judgement answers. Driven by presses at the places of the controls.
#include <gtest/gtest.h>

#include <set>

#include "game/judgement.h"
#include "game/tiles.h"
#include "game_fixture.h"

namespace {

using testing_support::GameFixture;
using game::label_name;
using game::picture_name;

bool same_pixels(const ui::Picture* a, const ui::Picture* b) {
    return a && b && ui::argb_pixels(a->frame(0)) == ui::argb_pixels(b->frame(0));
}

// A 6 x 6 deal puts every picture 1..36 on the board once, as bare decimal tags, and the
// question on exactly one tile, whose picture the question box carries.
TEST(Turn, DealOnSixBySix) {
    GameFixture g;
    g.pick_size(3);
    g.click("开始");
    std::set<int> numbers;
    for (int i = 1; i <= 36; ++i) {
        const ui::Text tag = g[label_name(i)].tag();
        EXPECT_EQ(ui::to_text(static_cast<int>(ui::to_number(tag))), tag) << "bare decimal text";
        numbers.insert(static_cast<int>(ui::to_number(tag)));
        EXPECT_NE(g[picture_name(i)].picture(), nullptr);
    }
    EXPECT_EQ(numbers.size(), 36u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 36);
    const int q = g.question_tile();
    ASSERT_NE(q, 0);
    EXPECT_TRUE(same_pixels(g["答案图"].picture(), g[picture_name(q)].picture()));
}

// The deal keeps each number at its first draw; tile i shows deal[i]; the question is
// deal[k] for the drawn k. Repeated draws add nothing.
TEST(Turn, DealAppendsOnlyNewNumbers) {
    GameFixture g;
    g.random.script = {7, 7, 36, 7, 1, 36, 2};
    for (int v = 3; v <= 35; ++v) g.random.script.push_back(v);
    g.random.script.push_back(4);  // the question index k: tile 4
    g.click("开始");
    const char* expected[] = {"7", "36", "1", "2", "3", "4", "5", "6", "8"};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(g[label_name(i)].tag(), expected[i - 1]) << i;
    EXPECT_EQ(g["文本答案"].caption(), "2");
    EXPECT_TRUE(g.random.script.empty());
    // Inactive tiles are not touched by the deal.
    EXPECT_EQ(g["文字10"].tag(), "");
    EXPECT_EQ(g["图10"].picture(), nullptr);
}

// The whole turn as a sequence of states: Ready, memorising, answering, a wrong guess,
// solved (locked), a new turn.
TEST(Turn, StatesOfATurn) {
    GameFixture g;
    ui::Control& start = g["开始"];
    ui::Control& verdict = g["答案标签"];

    g.click("开始");  // Ready -> memorising
    EXPECT_EQ(start.caption(), "回答");
    EXPECT_FALSE(start.disabled());
    EXPECT_EQ(verdict.caption(), "");
    EXPECT_FALSE(g["答案图"].visible());
    EXPECT_NE(g["答案图"].picture(), nullptr);
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(g[picture_name(i)].visible());
    const int q = g.question_tile();
    ASSERT_NE(q, 0);

    g.press(label_name(q));  // a tile press in the memorising phase lands on a picture box
    EXPECT_EQ(verdict.caption(), "");

    g.click("开始");  // memorising -> answering
    EXPECT_EQ(start.caption(), "开始");
    EXPECT_TRUE(start.disabled());
    EXPECT_TRUE(g["答案图"].visible());
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(g[picture_name(i)].visible());
    g.click("开始");  // disabled: nothing
    EXPECT_EQ(start.caption(), "开始");

    const int wrong = q == 1 ? 2 : 1;
    g.press(label_name(wrong));  // answering -> after a wrong guess
    EXPECT_EQ(verdict.caption(), game::verdict_wrong);
    EXPECT_EQ(verdict.text_colour(), 0u);
    EXPECT_TRUE(verdict.visible());
    EXPECT_FALSE(start.disabled());
    EXPECT_TRUE(g[picture_name(wrong)].visible());
    g.press(label_name(wrong));  // a revealed tile takes no more presses
    EXPECT_EQ(verdict.caption(), game::verdict_wrong);

    g.press(label_name(q));  // -> solved
    EXPECT_EQ(verdict.caption(), game::verdict_right);
    EXPECT_EQ(verdict.text_colour(), 255u);
    EXPECT_TRUE(g[picture_name(q)].visible());
    EXPECT_TRUE(g[picture_name(wrong)].visible());

    const int other = (q != 3 && wrong != 3) ? 3 : (q != 4 && wrong != 4 ? 4 : 5);
    g.press(label_name(other));  // locked
    EXPECT_FALSE(g[picture_name(other)].visible());
    EXPECT_EQ(verdict.caption(), game::verdict_right);

    g.click("开始");  // solved -> a new turn
    EXPECT_EQ(start.caption(), "回答");
    EXPECT_EQ(verdict.caption(), "");
    EXPECT_EQ(verdict.text_colour(), 255u) << "the colour stays until the next verdict";
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(g[picture_name(i)].visible());
    g.click("开始");
    g.press(label_name(g.question_tile()));
    EXPECT_EQ(verdict.caption(), game::verdict_right) << "judged again after the next answer";
}

// A new turn after a wrong guess abandons the question and covers every tile again.
TEST(Turn, NewTurnAfterAWrongGuess) {
    GameFixture g;
    g.deal_and_answer();
    const int wrong = g.question_tile() == 1 ? 2 : 1;
    g.press(label_name(wrong));
    g.click("开始");
    EXPECT_EQ(g["答案标签"].caption(), "");
    EXPECT_FALSE(g["答案图"].visible());
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(g[picture_name(i)].visible());
}

// Label i always reveals picture box i, on every tile of the largest board.
TEST(Judgement, LabelRevealsItsOwnPictureBox) {
    GameFixture g;
    g.pick_size(3);
    g.deal_and_answer();
    const int q = g.question_tile();
    for (int i = 1; i <= 36; ++i) {
        if (i == q) continue;
        g.press(label_name(i));
        for (int j = 1; j <= 36; ++j) {
            const bool revealed = j <= i && j != q;
            ASSERT_EQ(g[picture_name(j)].visible(), revealed) << "after pressing " << i;
        }
        ASSERT_EQ(g["答案标签"].caption(), game::verdict_wrong);
    }
    g.press(label_name(q));
    EXPECT_EQ(g["答案标签"].caption(), game::verdict_right);
}

// With no current item the button only alternates its caption and shows the question box.
TEST(Turn, NoCurrentItem) {
    GameFixture g;
    g["组合框1"].set_current_item(-1);
    g.click("开始");
    EXPECT_EQ(g["开始"].caption(), "回答");
    EXPECT_EQ(g["图1"].picture(), nullptr);
    EXPECT_EQ(g["文本答案"].caption(), "标签");
    g.click("开始");
    EXPECT_EQ(g["开始"].caption(), "开始");
    EXPECT_TRUE(g["答案图"].visible());
    EXPECT_FALSE(g["开始"].disabled());
    EXPECT_TRUE(g["图1"].visible());
}

}  // namespace
