// The preface panel: its decision by chance, the countdown, the dismissal, the hover
// effects and the agreement box with its exit question. Virtual clock, scripted answers.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "preface/preface.h"

namespace {

using testing_support::GameFixture;

// The panel shows for draws 1 and 2 only; the countdown runs and the panel is placed over
// the board whatever the draw; the random source is reseeded exactly once.
TEST(PrefaceDecision, ShownTwoTimesInNine) {
    for (int r = 1; r <= 9; ++r) {
        GameFixture g(r);
        EXPECT_EQ(g["前言"].visible(), r <= 2) << r;
        EXPECT_TRUE(g.platform.running(g["前言时钟"])) << r;
        EXPECT_EQ(g["前言时钟"].timer_period(), 1000) << r;
        EXPECT_EQ(g["前言"].left(), 0) << r;
        EXPECT_EQ(g["前言"].top(), -4) << r;
        EXPECT_FALSE(g["Logo"].visible()) << r;
        EXPECT_FALSE(g["签名"].visible()) << r;
        EXPECT_EQ(g.random.reseeds, 1) << r;
    }
}

// Ten ticks reach "0" and hide the panel; later ticks count on into negative numbers.
TEST(PrefaceCountdown, HidesAtZeroAndCountsOn) {
    GameFixture g(1);
    g.platform.advance(9'000);
    EXPECT_EQ(g["计时1"].caption(), "1");
    EXPECT_TRUE(g["前言"].visible());
    g.platform.advance(999);
    EXPECT_TRUE(g["前言"].visible());
    g.platform.advance(1);
    EXPECT_EQ(g["计时1"].caption(), "0");
    EXPECT_FALSE(g["前言"].visible());
    g.platform.advance(3'000);
    EXPECT_EQ(g["计时1"].caption(), "-3");
    EXPECT_FALSE(g["前言"].visible());
    EXPECT_TRUE(g.platform.running(g["前言时钟"]));
}

// With the panel never shown the countdown still runs unseen and repaints nothing.
TEST(PrefaceCountdown, RunsUnseenWhenHidden) {
    GameFixture g(7);
    g.platform.invalidated.clear();
    g.platform.advance(12'000);
    EXPECT_EQ(g["计时1"].caption(), "-2");
    EXPECT_TRUE(g.platform.invalidated.empty());
}

// A press on the fingerprint pauses half a second, then hides the panel; the countdown is
// not touched.
TEST(PrefaceDismiss, PausesThenHides) {
    GameFixture g(2);
    g.platform.advance(3'000);
    const auto due = g.platform.next_due(g["前言时钟"]);
    g.press("点击进入");
    EXPECT_EQ(g.platform.sleeps, std::vector<int>{500});
    EXPECT_FALSE(g["前言"].visible());
    EXPECT_EQ(g.platform.next_due(g["前言时钟"]), due);
    EXPECT_EQ(g["计时1"].caption(), "7");
    g.platform.advance(0);  // the tick that fell due during the pause runs after it
    g.platform.advance(10'000);
    EXPECT_FALSE(g["前言"].visible()) << "passing 0 later has no effect";
}

// The pointer over the fingerprint shows the logo and signature; over 底板 it hides them;
// with the panel hidden nothing of it reacts.
TEST(PrefaceHover, ShowAndHide) {
    GameFixture g(1);
    g.w.move(g.centre("点击进入"));
    EXPECT_TRUE(g["Logo"].visible());
    EXPECT_TRUE(g["签名"].visible());
    g.w.move(g.centre("底板"));
    EXPECT_FALSE(g["Logo"].visible());
    EXPECT_FALSE(g["签名"].visible());

    GameFixture hidden(4);
    hidden.w.move(hidden.centre("点击进入"));
    EXPECT_FALSE(hidden["Logo"].visible());
    hidden.press("点击进入");
    EXPECT_TRUE(hidden.platform.sleeps.empty());
}

// Unchecking and answering No: the question is asked with its text and title, no tick
// runs while it is open, the box is checked again and the countdown resumes from its count
// one full second after the answer.
TEST(PrefaceAgreement, AnswerNoKeepsRunning) {
    GameFixture g(1);
    g.platform.advance(2'500);
    ASSERT_EQ(g["计时1"].caption(), "8");
    g.platform.answers.push_back(ui::Answer::no);
    bool ran_while_asking = false;
    g.platform.while_asking = [&] {
        ran_while_asking = true;
        EXPECT_FALSE(g.platform.running(g["前言时钟"]));
        EXPECT_FALSE(g["阅读同意框"].checked());
        g.platform.advance(5'000);  // the question stays open a while
        EXPECT_EQ(g["计时1"].caption(), "8");
    };
    g.click("阅读同意框");
    ASSERT_TRUE(ran_while_asking);
    ASSERT_EQ(g.platform.questions.size(), 1u);
    EXPECT_EQ(g.platform.questions[0].first, preface::exit_question);
    EXPECT_EQ(g.platform.questions[0].second, preface::exit_title);
    EXPECT_EQ(g.platform.close_requests, 0);
    EXPECT_TRUE(g["阅读同意框"].checked());
    EXPECT_EQ(g.platform.next_due(g["前言时钟"]), g.platform.now_ms + 1000);
    g.platform.advance(999);
    EXPECT_EQ(g["计时1"].caption(), "8");
    g.platform.advance(1);
    EXPECT_EQ(g["计时1"].caption(), "7");
}

// Any answer but No asks for the window to go; the handler still restarts the countdown
// and checks the box before it does.
TEST(PrefaceAgreement, AnswerYesEndsTheProgram) {
    for (const ui::Answer a : {ui::Answer::yes, ui::Answer::cancel}) {
        GameFixture g(2);
        g.platform.answers.push_back(a);
        g.click("阅读同意框");
        EXPECT_EQ(g.platform.close_requests, 1);
        EXPECT_TRUE(g["阅读同意框"].checked());
        EXPECT_EQ(g["前言时钟"].timer_period(), 1000);
        EXPECT_TRUE(g.platform.running(g["前言时钟"]));
    }
}

// A press at the place of 开始 reaches the button through the shown panel and deals.
TEST(PrefacePanel, StartPressThroughThePanel) {
    GameFixture g(1);
    g.click("开始");
    EXPECT_TRUE(g["前言"].visible());
    EXPECT_EQ(g["开始"].caption(), "回答");
    EXPECT_NE(g["图1"].picture(), nullptr);
}

}  // namespace
