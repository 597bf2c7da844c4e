// Windows owned by objects: one class registration and one window procedure for all of
// them. The object is given as CreateWindowExW's creation parameter, kept in the window's
// user data, and handed every message from the moment its constructor holds the window
// until it lets the window go (sets its hwnd_ to null or clears the user data). Before and
// after, the system's default handling applies.
#pragma once

#include <windows.h>

namespace ui::win32 {

// Owner needs `HWND hwnd_` and `LRESULT handle(UINT, WPARAM, LPARAM)`; a class keeping them
// private befriends this template.
template <class Owner>
LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!owner || !owner->hwnd_) return DefWindowProcW(hwnd, message, wparam, lparam);
    return owner->handle(message, wparam, lparam);
}

// What a window class adds to the defaults: its class style, pointer and background.
struct ClassLooks {
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

// Registers the class `name` for windows owned by Owner objects, once per process (a
// second registration of the same class fails harmlessly).
template <class Owner>
void register_class(const wchar_t* name, const ClassLooks& looks = {}) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = looks.style;
    wc.lpfnWndProc = &window_procedure<Owner>;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = looks.cursor;
    wc.hbrBackground = looks.background;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

// The system's arrow pointer.
inline HCURSOR arrow_pointer() {
    return LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
}

}  // namespace ui::win32
