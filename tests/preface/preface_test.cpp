// The preface panel: its decision by chance, the countdown, the dismissal, the hover
// effects and the agreement box with its exit question. Virtual clock, scripted answers.
#include "preface/preface.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"

namespace {

using testing_support::GameFixture;

// The panel shows for draws 1 and 2 only; the countdown runs and the panel is placed over
// the board whatever the draw; the random source is reseeded exactly once.
TEST(PrefaceDecision, ShownTwoTimesInNine) {
    for (int r = 1; r <= 9; ++r) {
        GameFixture g(r);
        EXPECT_EQ(g[names::preface_panel].visible(), r <= 2) << r;
        EXPECT_TRUE(g.platform.running(g[names::preface_clock])) << r;
        EXPECT_EQ(g[names::preface_clock].timer_period(), 1000) << r;
        EXPECT_EQ(g[names::preface_panel].left(), 0) << r;
        EXPECT_EQ(g[names::preface_panel].top(), -4) << r;
        EXPECT_FALSE(g[names::logo].visible()) << r;
        EXPECT_FALSE(g[names::signature].visible()) << r;
        EXPECT_EQ(g.random.reseeds, 1) << r;
    }
}

// Ten ticks reach "0" and hide the panel; later ticks count on into negative numbers.
TEST(PrefaceCountdown, HidesAtZeroAndCountsOn) {
    GameFixture g(1);
    g.platform.advance(9'000);
    EXPECT_EQ(g[names::countdown].caption(), "1");
    EXPECT_TRUE(g[names::preface_panel].visible());
    g.platform.advance(999);
    EXPECT_TRUE(g[names::preface_panel].visible());
    g.platform.advance(1);
    EXPECT_EQ(g[names::countdown].caption(), "0");
    EXPECT_FALSE(g[names::preface_panel].visible());
    g.platform.advance(3'000);
    EXPECT_EQ(g[names::countdown].caption(), "-3");
    EXPECT_FALSE(g[names::preface_panel].visible());
    EXPECT_TRUE(g.platform.running(g[names::preface_clock]));
}

// With the panel never shown the countdown still runs unseen and repaints nothing.
TEST(PrefaceCountdown, RunsUnseenWhenHidden) {
    GameFixture g(7);
    g.platform.invalidated.clear();
    g.platform.advance(12'000);
    EXPECT_EQ(g[names::countdown].caption(), "-2");
    EXPECT_TRUE(g.platform.invalidated.empty());
}

// A press on the fingerprint pauses half a second, then hides the panel; the countdown is
// not touched.
TEST(PrefaceDismiss, PausesThenHides) {
    GameFixture g(2);
    g.platform.advance(3'000);
    const auto due = g.platform.next_due(g[names::preface_clock]);
    g.press(names::fingerprint);
    EXPECT_EQ(g.platform.sleeps, std::vector<int>{500});
    EXPECT_FALSE(g[names::preface_panel].visible());
    EXPECT_EQ(g.platform.next_due(g[names::preface_clock]), due);
    EXPECT_EQ(g[names::countdown].caption(), "7");
    g.platform.advance(0);  // the tick that fell due during the pause runs after it
    g.platform.advance(10'000);
    EXPECT_FALSE(g[names::preface_panel].visible()) << "passing 0 later has no effect";
}

// The pointer over the fingerprint shows the logo and signature; over 底板 it hides them;
// with the panel hidden nothing of it reacts.
TEST(PrefaceHover, ShowAndHide) {
    GameFixture g(1);
    g.w.move(g.centre(names::fingerprint));
    EXPECT_TRUE(g[names::logo].visible());
    EXPECT_TRUE(g[names::signature].visible());
    g.w.move(g.centre(names::backdrop));
    EXPECT_FALSE(g[names::logo].visible());
    EXPECT_FALSE(g[names::signature].visible());

    GameFixture hidden(4);
    hidden.w.move(hidden.centre(names::fingerprint));
    EXPECT_FALSE(hidden[names::logo].visible());
    hidden.press(names::fingerprint);
    EXPECT_TRUE(hidden.platform.sleeps.empty());
}

// Unchecking and answering No: the question is asked with its text and title, no tick
// runs while it is open, the box is checked again and the countdown resumes from its count
// one full second after the answer.
TEST(PrefaceAgreement, AnswerNoKeepsRunning) {
    GameFixture g(1);
    g.platform.advance(2'500);
    ASSERT_EQ(g[names::countdown].caption(), "8");
    g.platform.answers.push_back(ui::Answer::no);
    bool ran_while_asking = false;
    g.platform.while_asking = [&] {
        ran_while_asking = true;
        EXPECT_FALSE(g.platform.running(g[names::preface_clock]));
        EXPECT_FALSE(g[names::agreement].checked());
        g.platform.advance(5'000);  // the question stays open a while
        EXPECT_EQ(g[names::countdown].caption(), "8");
    };
    g.click(names::agreement);
    ASSERT_TRUE(ran_while_asking);
    ASSERT_EQ(g.platform.questions.size(), 1u);
    EXPECT_EQ(g.platform.questions[0].text, texts::exit_question);
    EXPECT_EQ(g.platform.questions[0].title, texts::exit_title);
    EXPECT_EQ(g.platform.questions[0].yes, texts::yes_button);
    EXPECT_EQ(g.platform.questions[0].no, texts::no_button);
    EXPECT_EQ(g.platform.close_requests, 0);
    EXPECT_TRUE(g[names::agreement].checked());
    EXPECT_EQ(g.platform.next_due(g[names::preface_clock]), g.platform.now_ms + 1000);
    g.platform.advance(999);
    EXPECT_EQ(g[names::countdown].caption(), "8");
    g.platform.advance(1);
    EXPECT_EQ(g[names::countdown].caption(), "7");
}

// Any answer but No asks for the window to go; the handler still restarts the countdown
// and checks the box before it does.
TEST(PrefaceAgreement, AnswerYesEndsTheProgram) {
    for (const ui::Answer a : {ui::Answer::yes, ui::Answer::cancel}) {
        GameFixture g(2);
        g.platform.answers.push_back(a);
        g.click(names::agreement);
        EXPECT_EQ(g.platform.close_requests, 1);
        EXPECT_TRUE(g[names::agreement].checked());
        EXPECT_EQ(g[names::preface_clock].timer_period(), 1000);
        EXPECT_TRUE(g.platform.running(g[names::preface_clock]));
    }
}

// A press at the place of 开始 reaches the button through the shown panel and deals.
TEST(PrefacePanel, StartPressThroughThePanel) {
    GameFixture g(1);
    g.click(names::start);
    EXPECT_TRUE(g[names::preface_panel].visible());
    EXPECT_EQ(g[names::start].caption(), texts::answer);
    EXPECT_NE(g[names::tile_picture(1)].picture(), nullptr);
}

// While the exit question is open the agreement handler is still running: a press of
// 开始 that reaches the window then (through assistive technology, say) deals nothing,
// and the pointer reaching the fingerprint shows no logo.
TEST(PrefaceAgreement, NothingElseRunsWhileTheQuestionIsOpen) {
    GameFixture g(1);
    g.platform.answers.push_back(ui::Answer::no);
    g.platform.while_asking = [&] {
        g.click(names::start);
        g.w.move(g.centre(names::fingerprint));
        g.press(names::fingerprint);
    };
    g.click(names::agreement);
    EXPECT_EQ(g[names::start].caption(), texts::start);
    EXPECT_TRUE(g[names::tile_label(1)].tag().empty()) << "no deal";
    EXPECT_TRUE(g[names::tile_picture(1)].picture_file().empty());
    EXPECT_FALSE(g[names::logo].visible());
    EXPECT_TRUE(g[names::preface_panel].visible());
    EXPECT_TRUE(g.platform.sleeps.empty());
    g.click(names::start);  // once the question is answered, the button deals again
    EXPECT_EQ(g[names::start].caption(), texts::answer);
}

// The panel's pictures are decoded only while they show: the fingerprint from the start
// when the panel shows, the logo once the pointer brings it out; both let go once the
// panel is dismissed.
TEST(PrefacePanel, PicturesAreDecodedWhileTheyShow) {
    GameFixture g(1);
    const ui::Picture* fingerprint = g[names::fingerprint].picture();
    ASSERT_NE(fingerprint, nullptr);
    EXPECT_TRUE(fingerprint->animated());
    EXPECT_EQ(g[names::logo].picture(), nullptr);
    g.w.move(g.centre(names::fingerprint));
    ASSERT_NE(g[names::logo].picture(), nullptr);
    EXPECT_EQ(g[names::logo].picture()->width(), 1024);
    g.press(names::fingerprint);
    EXPECT_FALSE(g[names::preface_panel].visible());
    EXPECT_EQ(g[names::fingerprint].picture(), nullptr);
    EXPECT_EQ(g[names::logo].picture(), nullptr);
}

}  // namespace
