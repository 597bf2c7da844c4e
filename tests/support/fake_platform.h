// The services and the view for headless tests: a virtual clock whose advance() fires due
// timers, scripted answers to the Yes/No question, and a record of sleeps, close requests,
// repainted areas and what else the window told its view.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "printers.h"
#include "ui/services.h"
#include "ui/view.h"

namespace testing_support {

class FakePlatform : public ui::Services, public ui::View {
  public:
    std::int64_t now_ms = 1'000'000;
    std::vector<int> sleeps;
    std::deque<ui::Answer> answers;       // the next answers to the question; Yes when none is left
    std::vector<ui::Question> questions;  // each question asked
    std::function<void()> while_asking;   // runs while a question is open, like a nested loop
    int close_requests = 0;
    std::vector<ui::Rect> invalidated;
    int pictures_changes = 0;
    int list_opens = 0;
    int highlight_changes = 0;
    int reader_news = 0;  // calls of reader_view_changed

    // Moves the clock on by `ms`, firing every timer that falls due on the way, in order.
    void advance(std::int64_t ms);
    // Whether the timer runs, and when it fires next.
    bool running(const ui::Control& timer) const;
    std::int64_t next_due(const ui::Control& timer) const;

    // --- Services -------------------------------------------------------------------
    std::int64_t clock_ms() override { return now_ms; }
    void start_timer(const ui::Control& timer, int period_ms, std::function<void()> tick) override;
    void stop_timer(const ui::Control& timer) override;
    void sleep(int ms) override;
    ui::Answer ask_yes_no(const ui::Question& question) override;
    void request_close() override { ++close_requests; }

    // --- View -----------------------------------------------------------------------
    void invalidate(const ui::Rect& area) override { invalidated.push_back(area); }
    void pictures_changed() override { ++pictures_changes; }
    void list_opened(const ui::Control&) override { ++list_opens; }
    void list_closed() override {}
    void list_highlight_changed() override { ++highlight_changes; }
    void reader_view_changed() override { ++reader_news; }

  private:
    struct Timer {
        const ui::Control* control;
        int period;
        std::int64_t due;
        std::function<void()> tick;
    };
    std::vector<Timer> timers_;
};

}  // namespace testing_support
