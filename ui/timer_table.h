// The timers of a backend whose platform calls back by a number of its own (a window
// message's id, a page's interval): which control each number belongs to, whether its
// timer runs, and what its tick runs.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ui {

class Control;

class TimerTable {
  public:
    // The timer of `timer` runs `tick` from now on; returns its number, the same for the
    // control's whole life, never 0. A timer may be started again from its own tick: only
    // what it runs is replaced.
    int start(const Control& timer, std::function<void()> tick);
    // Stops the timer; returns its number if it was running, else 0.
    int stop(const Control& timer);
    // The platform's call for number `id`: runs the timer's tick if it is running. A tick
    // that was already on its way when the timer stopped runs nothing.
    void tick(int id) const;
    // Stops every timer; returns the numbers of those that were running.
    std::vector<int> stop_all();
    std::size_t running() const;

  private:
    struct Timer {
        int id = 0;
        bool running = false;
        std::function<void()> tick;
    };
    std::unordered_map<const Control*, Timer> timers_;
    std::unordered_map<int, const Control*> by_id_;
    int next_id_ = 1;
};

}  // namespace ui
