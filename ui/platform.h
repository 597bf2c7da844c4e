// What the control model asks of the platform it runs on. The Qt backend implements it
// for the real window; tests use a fake with a virtual clock.
#pragma once

#include <cstdint>

#include "ui/geometry.h"
#include "ui/text.h"

namespace ui {

class Control;

// Answers of the message box.
enum class Answer { ok = 0, cancel = 1, abort = 2, retry = 3, ignore = 4, yes = 5, no = 6 };

class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds since system start.
    virtual std::int64_t clock_ms() = 0;
    // (Re)starts the periodic event of a timer control; the first comes one period from now.
    virtual void start_timer(Control& timer, int period_ms) = 0;
    virtual void stop_timer(Control& timer) = 0;
    // Blocks the GUI thread; no event is handled meanwhile, input waits in the queue.
    virtual void sleep(int ms) = 0;
    // The modal Yes/No question, modal to the whole program, Yes the default button.
    virtual Answer ask_yes_no(const Text& text, const Text& title) = 0;
    // Closes the window once the running handler has returned.
    virtual void request_close() = 0;
    // An area of the client (window coordinates) must be painted again.
    virtual void invalidate(const Rect& area) = 0;
    // The set of visible pictures changed: animations may need starting or stopping.
    virtual void pictures_changed() {}
    // The drop-down list of a combo box opens or closes.
    virtual void list_opened(Control& /*combo*/) {}
    virtual void list_closed() {}
};

}  // namespace ui
