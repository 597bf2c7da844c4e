// The runtime services on Win32: timers by SetTimer on a message-only window of their own,
// the clock by GetTickCount64, sleep by Sleep on the GUI thread, the question by
// MessageBoxW and the close request posted to the main window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "ui/services.h"
#include "ui/timer_table.h"

namespace ui::win32 {

class Win32Services : public Services {
  public:
    Win32Services();
    ~Win32Services() override;
    Win32Services(const Win32Services&) = delete;
    Win32Services& operator=(const Win32Services&) = delete;

    // The window that request_close() closes.
    void close_with(HWND main_window) { main_window_ = main_window; }

    std::int64_t clock_ms() override;
    void start_timer(const Control& timer, int period_ms, std::function<void()> tick) override;
    void stop_timer(const Control& timer) override;
    void sleep(int ms) override;
    Answer ask_yes_no(const Question& question) override;
    void request_close() override;

    // Timers running now.
    std::size_t running_timers() const { return timers_.running(); }

  private:
    template <class Owner>
    friend LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd_ = nullptr;  // message-only: it receives the timers' WM_TIMER
    HWND main_window_ = nullptr;
    TimerTable timers_;
};

}  // namespace ui::win32
