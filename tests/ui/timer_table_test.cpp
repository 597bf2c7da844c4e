// The table of timers that the Win32 and browser services keep by number.
#include "ui/timer_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window.h"

namespace {

class TimerTableTest : public ::testing::Test {
  protected:
    TimerTableTest()
        : a(w.add(ui::Kind::timer, "a", nullptr, {0, 0, 32, 32})),
          b(w.add(ui::Kind::timer, "b", nullptr, {0, 0, 32, 32})) {}

    std::function<void()> log(std::string what) {
        return [this, what] { ran.push_back(what); };
    }

    ui::Window w{"t", 100, 100};
    ui::Control& a;
    ui::Control& b;
    ui::TimerTable timers;
    std::vector<std::string> ran;
};

TEST_F(TimerTableTest, EachControlKeepsOneNumberForItsLife) {
    const int first = timers.start(a, log("a"));
    const int other = timers.start(b, log("b"));
    EXPECT_NE(first, 0);
    EXPECT_NE(other, 0);
    EXPECT_NE(first, other);
    EXPECT_EQ(timers.stop(a), first);
    EXPECT_EQ(timers.start(a, log("a again")), first);
    timers.tick(first);
    timers.tick(other);
    EXPECT_EQ(ran, (std::vector<std::string>{"a again", "b"}));
}

TEST_F(TimerTableTest, AStoppedOrUnknownTimerRunsNothing) {
    const int id = timers.start(a, log("a"));
    EXPECT_EQ(timers.stop(a), id);
    // Stopping again, or a control never started, names no timer to stop.
    EXPECT_EQ(timers.stop(a), 0);
    EXPECT_EQ(timers.stop(b), 0);
    // A tick already on its way when the timer stopped, and a number never given.
    timers.tick(id);
    timers.tick(id + 100);
    timers.tick(0);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(timers.running(), 0u);
}

TEST_F(TimerTableTest, ATickMayStartItsOwnTimerAgain) {
    int id = 0;
    int runs = 0;
    // The tick replaces itself while it runs: the running copy goes on safely, and the
    // next tick runs the new function.
    id = timers.start(a, [&] {
        ++runs;
        timers.start(a, log("replacement"));
        ran.push_back("original, after replacing itself");
    });
    timers.tick(id);
    timers.tick(id);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"original, after replacing itself", "replacement"}));
}

TEST_F(TimerTableTest, StopAllGivesTheNumbersThatWereRunning) {
    const int ida = timers.start(a, log("a"));
    const int idb = timers.start(b, log("b"));
    timers.stop(b);
    EXPECT_EQ(timers.running(), 1u);
    EXPECT_EQ(timers.stop_all(), std::vector<int>{ida});
    EXPECT_EQ(timers.running(), 0u);
    timers.tick(ida);
    timers.tick(idb);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(timers.stop_all().empty());
}

}  // namespace
