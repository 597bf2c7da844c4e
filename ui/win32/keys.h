// The model's keys from Win32 virtual-key codes.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/window.h"

namespace ui::win32 {

// The model's key for a WM_KEYDOWN's virtual key (Tab with Shift held is Backtab); none
// for keys the model does not take.
inline std::optional<Key> key_of(WPARAM virtual_key) {
    switch (virtual_key) {
        case VK_TAB:
            return GetKeyState(VK_SHIFT) < 0 ? Key::backtab : Key::tab;
        case VK_SPACE:
            return Key::space;
        case VK_RETURN:
            return Key::enter;
        case VK_ESCAPE:
            return Key::escape;
        case VK_UP:
            return Key::up;
        case VK_DOWN:
            return Key::down;
        default:
            return std::nullopt;
    }
}

// Whether a WM_KEYDOWN is the repeat of a held key (bit 30 of its lParam: the key was down).
inline bool repeated(LPARAM lparam) {
    return (lparam & (1L << 30)) != 0;
}

}  // namespace ui::win32
