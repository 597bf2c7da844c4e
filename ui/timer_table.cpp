/*
 * Gives each timer control a lasting number, so that a platform callback carrying just that number
 * finds the right tick. Starting fills both maps, and a tick goes from number to control to timer.
 * Stopping clears a flag and leaves the entry, so a late callback still finds its timer and sees
 * that it is stopped.
 */
#include "ui/timer_table.h"

#include <algorithm>

namespace ui {

int TimerTable::start(const Control& timer, std::function<void()> tick) {
    Timer& t = timers_[&timer];
    // An id of 0 marks an entry just created by the lookup above; a restart keeps its number.
    if (t.id == 0) {
        t.id = next_id_++;
        by_id_[t.id] = &timer;
    }
    t.tick = std::move(tick);
    t.running = true;
    return t.id;
}

int TimerTable::stop(const Control& timer) {
    const auto it = timers_.find(&timer);
    if (it == timers_.end() || !it->second.running) return 0;
    it->second.running = false;
    return it->second.id;
}

void TimerTable::tick(int id) const {
    const auto found = by_id_.find(id);
    if (found == by_id_.end()) return;
    const Timer& t = timers_.at(found->second);
    if (!t.running) return;
    // The tick may start its timer again and so replace itself: it runs as a copy.
    const std::function<void()> run = t.tick;
    if (run) run();
}

std::vector<int> TimerTable::stop_all() {
    std::vector<int> stopped;
    for (auto& [control, t] : timers_) {
        if (t.running) stopped.push_back(t.id);
        t.running = false;
    }
    // The hash map has no fixed order; sorting makes the result repeatable.
    std::sort(stopped.begin(), stopped.end());
    return stopped;
}

std::size_t TimerTable::running() const {
    return static_cast<std::size_t>(std::count_if(
        timers_.begin(), timers_.end(), [](const auto& entry) { return entry.second.running; }));
}

}  // namespace ui
