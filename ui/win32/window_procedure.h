// The window procedure of a window owned by an object: the object is given as
// CreateWindowExW's creation parameter, kept in the window's user data, and handed every
// message from the moment its constructor holds the window until it lets the window go
// (sets its hwnd_ to null or clears the user data). Before and after, the system's
// default handling applies.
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

}  // namespace ui::win32
