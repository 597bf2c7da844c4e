// The runtime services the handlers call besides control properties: the random source,
// sleep, the Yes/No question and the destroy request, over one window and the services it
// is connected to.
#pragma once

#include "ui/random_source.h"
#include "ui/services.h"
#include "ui/text.h"
#include "ui/window.h"

namespace ui {

class Runtime {
  public:
    Runtime(Window& main_window, RandomSource& random) : window(main_window), random_(random) {}

    Window& window;

    // Restarts the random sequence from the clock (milliseconds since system start).
    void reseed_random() { random_.reseed_from_clock(window.services().clock_ms()); }
    // A whole number from low to high, both included.
    int random(int low, int high) { return random_.between(low, high); }
    // Blocks the GUI thread for that time; input waits in the queue.
    void sleep(int ms) { window.services().sleep(ms); }
    // The modal question with Yes and No, modal to the whole program.
    Answer ask_yes_no(const Question& question) { return window.services().ask_yes_no(question); }
    // The window goes once the running handler has returned; the handler runs on.
    void destroy_window() { window.services().request_close(); }

  private:
    RandomSource& random_;
};

}  // namespace ui
