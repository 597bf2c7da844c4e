// Runtime services on Win32.
#include "ui/win32/win32_services.h"

#include "ui/win32/utf16.h"
#include "ui/win32/window_procedure.h"

namespace ui::win32 {
namespace {

constexpr const wchar_t* timers_class = L"ShantufangTimers";

}  // namespace

Win32Services::Win32Services() {
    register_class<Win32Services>(timers_class);
    // A message-only window: it receives the timers' WM_TIMER and is never shown.
    hwnd_ = CreateWindowExW(0, timers_class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), this);
}

Win32Services::~Win32Services() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

std::int64_t Win32Services::clock_ms() {
    return static_cast<std::int64_t>(GetTickCount64());
}

void Win32Services::start_timer(const Control& timer, int period_ms, std::function<void()> tick) {
    const int id = timers_.start(timer, std::move(tick));
    // SetTimer with the id of a running timer replaces it: the next tick is a full period
    // away. A timer the system refuses does not run.
    if (!hwnd_ || SetTimer(hwnd_, static_cast<UINT_PTR>(id),
                           static_cast<UINT>(period_ms > 0 ? period_ms : 1), nullptr) == 0) {
        timers_.stop(timer);
    }
}

void Win32Services::stop_timer(const Control& timer) {
    if (const int id = timers_.stop(timer)) KillTimer(hwnd_, static_cast<UINT_PTR>(id));
}

void Win32Services::sleep(int ms) {
    // Holds the GUI thread: input waits in the thread's queue meanwhile.
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
}

Answer Win32Services::ask_yes_no(const Question& question) {
    // No owner and task-modal: every window of the program waits for the answer. Timers
    // and repaints go on through the box's own message loop. The system's box names its
    // buttons itself: in Chinese wherever the system has the language.
    const std::wstring wide_text = to_utf16(question.text, true);
    const std::wstring wide_title = to_utf16(question.title, true);
    // The box disables the program's windows and goes while they are still disabled, so
    // the system gives the activation back to none of them: the window that had it, and
    // the keyboard, take it back here, or keys would reach no window until a click.
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    const int answer = MessageBoxExW(nullptr, wide_text.c_str(), wide_title.c_str(),
                                     MB_YESNO | MB_DEFBUTTON1 | MB_TASKMODAL | MB_SETFOREGROUND,
                                     MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    if (active && IsWindow(active)) SetActiveWindow(active);
    if (focus && IsWindow(focus)) SetFocus(focus);
    return answer == IDYES ? Answer::yes : Answer::no;
}

void Win32Services::request_close() {
    // Posted: the handler that asked runs to its end before the window goes.
    if (main_window_) PostMessageW(main_window_, WM_CLOSE, 0, 0);
}

LRESULT Win32Services::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        timers_.tick(static_cast<int>(wparam));
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace ui::win32
