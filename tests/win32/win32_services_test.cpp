// The Win32 services: timers tick by their period through the message loop and may be
// restarted from their own tick, stopped timers stay quiet, sleep holds the thread, the
// clock keeps time, and the close request arrives only once the running code has returned.
#include "ui/win32/win32_services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "ui/window.h"

namespace {

// Runs the thread's message loop for `ms` milliseconds.
void pump(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

class Services : public ::testing::Test {
  protected:
    ui::win32::Win32Services services;
    ui::Window window{"timers", 10, 10};
    ui::Control& timer = window.add(ui::Kind::timer, "timer", nullptr, {});
    ui::Control& other = window.add(ui::Kind::timer, "other", nullptr, {});
};

TEST_F(Services, TimersTickThroughTheMessageLoopAndStop) {
    int ticks = 0;
    int others = 0;
    services.start_timer(timer, 20, [&] { ++ticks; });
    services.start_timer(other, 20, [&] { ++others; });
    EXPECT_EQ(ticks, 0);  // nothing before the loop runs
    pump(300);
    EXPECT_GE(ticks, 3);
    EXPECT_GE(others, 3);
    services.stop_timer(timer);
    EXPECT_EQ(services.running_timers(), 1u);
    const int stopped_at = ticks;
    pump(150);
    EXPECT_EQ(ticks, stopped_at);
    EXPECT_GT(others, 3);
}

TEST_F(Services, ATimerRestartedFromItsOwnTickRunsTheNewFunction) {
    int first = 0;
    int second = 0;
    services.start_timer(timer, 20, [&] {
        ++first;
        services.start_timer(timer, 20, [&] { ++second; });
    });
    pump(300);
    EXPECT_EQ(first, 1);
    EXPECT_GE(second, 2);
    EXPECT_EQ(services.running_timers(), 1u);
}

// Milliseconds by the performance counter, finer than the tick clock's steps.
std::int64_t precise_ms() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000 / frequency.QuadPart;
}

// The clock moves in steps of up to a system tick (about 16 ms), so it is held to the
// precise time within that.
TEST_F(Services, SleepHoldsTheThreadAndTheClockKeepsTime) {
    const std::int64_t clock_before = services.clock_ms();
    const std::int64_t before = precise_ms();
    services.sleep(60);
    const std::int64_t slept = precise_ms() - before;
    EXPECT_GE(slept, 59);
    EXPECT_NEAR(static_cast<double>(services.clock_ms() - clock_before), static_cast<double>(slept),
                20.0);
}

LRESULT CALLBACK count_closes(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CLOSE) {
        ++*reinterpret_cast<int*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

TEST_F(Services, TheCloseRequestArrivesAfterTheRunningCodeReturns) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &count_closes;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CloseCounter";
    RegisterClassW(&wc);
    const HWND target = CreateWindowExW(0, L"CloseCounter", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, wc.hInstance, nullptr);
    ASSERT_NE(target, nullptr);
    int closes = 0;
    SetWindowLongPtrW(target, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&closes));
    services.close_with(target);
    services.request_close();
    EXPECT_EQ(closes, 0);
    pump(50);
    EXPECT_EQ(closes, 1);
    DestroyWindow(target);
}

}  // namespace
