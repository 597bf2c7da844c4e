#include "ui/web/web_services.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "ui/web/mirror.h"
#include "ui/web/page_js.h"

namespace ui::web {

std::int64_t WebServices::clock_ms() {
    return static_cast<std::int64_t>(std::floor(js::now_ms()));
}

void WebServices::start_timer(const Control& timer, int period_ms, std::function<void()> tick) {
    // The page's interval of that number is replaced: the next tick is a full period away.
    js::start_timer(timers_.start(timer, std::move(tick)), period_ms);
}

void WebServices::stop_timer(const Control& timer) {
    if (const int id = timers_.stop(timer)) js::stop_timer(id);
}

void WebServices::stop_all() {
    for (const int id : timers_.stop_all()) js::stop_timer(id);
}

void WebServices::sleep(int ms) {
    before_suspend_();
    // The handler is suspended and the page goes on: it paints, and its input waits.
    emscripten_sleep(static_cast<unsigned>(std::max(ms, 0)));
}

Answer WebServices::ask_yes_no(const Question& question) {
    before_suspend_();
    return js::ask(question.title, question.text, without_accelerator(question.yes),
                   without_accelerator(question.no))
               ? Answer::yes
               : Answer::no;
}

}  // namespace ui::web
