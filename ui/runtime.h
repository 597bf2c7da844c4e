// The runtime services the handlers call besides control properties: the random
// source, sleep, the Yes/No question and the destroy request, over one window.
#pragma once

#include "ui/platform.h"
#include "ui/random_source.h"
#include "ui/text.h"
#include "ui/window.h"

namespace ui {

class Runtime {
public:
    Runtime(Window& main_window, Platform& platform, RandomSource& random)
        : window(main_window), platform_(platform), random_(random) {
        main_window.set_platform(platform);
    }

    Window& window;

    // Restarts the random sequence from the clock (milliseconds since system start).
    void reseed_random() { random_.reseed_from_clock(platform_.clock_ms()); }
    // A whole number from low to high, both included.
    int random(int low, int high) { return random_.between(low, high); }
    // Blocks the GUI thread for that time; input waits in the queue.
    void sleep(int ms) { platform_.sleep(ms); }
    // The modal question with Yes and No, modal to the whole program.
    Answer ask_yes_no(const Text& text, const Text& title) {
        return platform_.ask_yes_no(text, title);
    }
    // The window goes once the running handler has returned; the handler runs on.
    void destroy_window() { platform_.request_close(); }

private:
    Platform& platform_;
    RandomSource& random_;
};

}  // namespace ui
