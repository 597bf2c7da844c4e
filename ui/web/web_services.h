// The runtime services in the page: the page's clock, timers on the page's intervals, a
// sleep that suspends the running handler while the page goes on painting, the Yes/No
// question as a dialog in the page, and the end of the game.
#pragma once

#include <functional>

#include "ui/services.h"
#include "ui/timer_table.h"

namespace ui::web {

class WebServices final : public Services {
  public:
    // `before_suspend` runs before a handler is suspended (a sleep, the question), so the
    // page shows what the handler has done so far.
    explicit WebServices(std::function<void()> before_suspend)
        : before_suspend_(std::move(before_suspend)) {}

    std::int64_t clock_ms() override;
    void start_timer(const Control& timer, int period_ms, std::function<void()> tick) override;
    void stop_timer(const Control& timer) override;
    void sleep(int ms) override;
    Answer ask_yes_no(const Question& question) override;
    void request_close() override { close_requested_ = true; }

    // A timer's interval has come round in the page.
    void tick(int id) { timers_.tick(id); }
    // Stops every timer: the game has ended.
    void stop_all();
    bool close_requested() const { return close_requested_; }

  private:
    std::function<void()> before_suspend_;
    TimerTable timers_;
    bool close_requested_ = false;
};

}  // namespace ui::web
