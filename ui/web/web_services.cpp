#include "ui/web/web_services.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "names/texts.h"
#include "ui/web/mirror.h"
#include "ui/web/page_js.h"

namespace ui::web {

std::int64_t WebServices::clock_ms() {
    return static_cast<std::int64_t>(std::floor(js::now_ms()));
}

void WebServices::start_timer(const Control& timer, int period_ms, std::function<void()> tick) {
    Timer& t = timers_[&timer];
    if (t.id == 0) {
        t.id = next_id_++;
        by_id_[t.id] = &timer;
    }
    // The timer may be restarted from its own tick: only what it runs is replaced.
    t.tick = std::move(tick);
    t.running = true;
    js::start_timer(t.id, period_ms);
}

void WebServices::stop_timer(const Control& timer) {
    const auto it = timers_.find(&timer);
    if (it == timers_.end() || !it->second.running) return;
    it->second.running = false;
    js::stop_timer(it->second.id);
}

void WebServices::tick(int id) {
    const auto it = by_id_.find(id);
    if (it == by_id_.end()) return;
    Timer& t = timers_[it->second];
    // A tick that waited while the timer was stopped is not run.
    if (!t.running) return;
    // The function may restart the timer and so replace itself: run a copy.
    const std::function<void()> run = t.tick;
    if (run) run();
}

void WebServices::stop_all() {
    for (auto& [control, t] : timers_) {
        if (t.running) js::stop_timer(t.id);
        t.running = false;
    }
}

void WebServices::sleep(int ms) {
    before_suspend_();
    // The handler is suspended and the page goes on: it paints, and its input waits.
    emscripten_sleep(static_cast<unsigned>(std::max(ms, 0)));
}

Answer WebServices::ask_yes_no(const Text& text, const Text& title) {
    before_suspend_();
    return js::ask(title, text, without_accelerator(texts::yes_button),
                   without_accelerator(texts::no_button))
               ? Answer::yes
               : Answer::no;
}

}  // namespace ui::web
