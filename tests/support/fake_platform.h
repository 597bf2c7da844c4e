// A platform for headless tests: a virtual clock whose advance() fires due timers,
// scripted answers to the Yes/No question, and a record of sleeps, close requests and
// repainted areas.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "printers.h"
#include "ui/platform.h"
#include "ui/window.h"

namespace testing_support {

class FakePlatform : public ui::Platform {
public:
    // The window whose timers fire; set by the fixture that owns both.
    ui::Window* window = nullptr;

    std::int64_t now_ms = 1'000'000;
    std::vector<int> sleeps;
    std::deque<ui::Answer> answers;  // the next answers to the question; Yes when none is left
    std::vector<std::pair<ui::Text, ui::Text>> questions;  // text and title of each question asked
    std::function<void()> while_asking;  // runs while a question is open, like a nested loop
    int close_requests = 0;
    std::vector<ui::Rect> invalidated;
    int list_opens = 0;

    // Moves the clock on by `ms`, firing every timer that falls due on the way, in order.
    void advance(std::int64_t ms);
    // Whether the timer runs, and when it fires next.
    bool running(const ui::Control& timer) const;
    std::int64_t next_due(const ui::Control& timer) const;

    std::int64_t clock_ms() override { return now_ms; }
    void start_timer(ui::Control& timer, int period_ms) override;
    void stop_timer(ui::Control& timer) override;
    void sleep(int ms) override;
    ui::Answer ask_yes_no(const ui::Text& text, const ui::Text& title) override;
    void request_close() override { ++close_requests; }
    void invalidate(const ui::Rect& area) override { invalidated.push_back(area); }
    void list_opened(ui::Control&) override { ++list_opens; }

private:
    struct Timer {
        ui::Control* control;
        int period;
        std::int64_t due;
    };
    std::vector<Timer> timers_;
};

}  // namespace testing_support
