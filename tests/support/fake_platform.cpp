// The virtual clock and the scripted services of FakePlatform.
#include "fake_platform.h"

#include <algorithm>
#include <stdexcept>

namespace testing_support {

// Keeps the timers in one list, keyed by the control's address, and fires them only inside
// advance, on the virtual time now_ms. Starting a timer first drops the control's old entry, so
// each control has at most one, due a full period from now. A sleep moves the clock without
// firing, which leaves overdue entries for the next advance.
void FakePlatform::start_timer(const ui::Control& timer, int period_ms,
                               std::function<void()> tick) {
    stop_timer(timer);
    timers_.push_back({&timer, period_ms, now_ms + period_ms, std::move(tick)});
}

void FakePlatform::stop_timer(const ui::Control& timer) {
    std::erase_if(timers_, [&](const Timer& t) { return t.control == &timer; });
}

bool FakePlatform::running(const ui::Control& timer) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.control == &timer; });
}

std::int64_t FakePlatform::next_due(const ui::Control& timer) const {
    for (const Timer& t : timers_) {
        if (t.control == &timer) return t.due;
    }
    throw std::logic_error("timer not running");
}

void FakePlatform::sleep(int ms) {
    // The clock moves on, but nothing fires during the pause: what fell due runs after it.
    sleeps.push_back(ms);
    now_ms += ms;
}

ui::Answer FakePlatform::ask_yes_no(const ui::Question& question) {
    questions.push_back(question);
    // Runs before the answer is taken, so the handler can still queue the answer to this very
    // question.
    if (while_asking) while_asking();
    if (answers.empty()) return ui::Answer::yes;
    const ui::Answer a = answers.front();
    answers.pop_front();
    return a;
}

void FakePlatform::advance(std::int64_t ms) {
    const std::int64_t end = now_ms + ms;
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        // A tick that sleeps can push now_ms past end; timers due by then fire in this call too.
        if (next == timers_.end() || next->due > std::max(end, now_ms)) break;
        now_ms = std::max(now_ms, next->due);
        // Counts from the firing time, so missed ticks are not made up: with period 100, due 1100
        // and the clock at 1350, it fires once and is next due at 1450.
        next->due = now_ms + next->period;
        const auto tick = next->tick;  // the tick may restart or stop its timer
        tick();
    }
    now_ms = std::max(now_ms, end);
}

}  // namespace testing_support
