// The runtime services a window and its handlers use besides control properties: the
// clock, timers, sleep, the Yes/No question and the close request. Each backend implements
// them; tests use a fake with a virtual clock.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/text.h"

namespace ui {

class Control;

// A Yes/No question: its text and title, and the captions of its two buttons where the
// platform lets a program name them ("&" marks the Alt key).
struct Question {
    Text text;
    Text title;
    Text yes;
    Text no;
};

// Answers of the message box.
enum class Answer { ok = 0, cancel = 1, abort = 2, retry = 3, ignore = 4, yes = 5, no = 6 };

class Services {
  public:
    virtual ~Services() = default;

    // Milliseconds since system start.
    virtual std::int64_t clock_ms() = 0;
    // (Re)starts the periodic event of a timer control: `tick` runs one period from now,
    // and every period after that until the timer is stopped or started again.
    virtual void start_timer(const Control& timer, int period_ms, std::function<void()> tick) = 0;
    virtual void stop_timer(const Control& timer) = 0;
    // Blocks the GUI thread; no event is handled meanwhile, input waits in the queue.
    virtual void sleep(int ms) = 0;
    // The modal Yes/No question, modal to the whole program, Yes the default button.
    virtual Answer ask_yes_no(const Question& question) = 0;
    // Closes the window once the running handler has returned.
    virtual void request_close() = 0;
};

}  // namespace ui
