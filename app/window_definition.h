// The main window's definition: its title, size and the 92 controls with their places,
// looks, stacking order and tab order.
#pragma once

#include "ui/window.h"

namespace app {

inline constexpr const char* window_title = "闪图坊 - 记忆力训练 v1.2 测试版";
// The outer size is 582 x 711 with frame and title bar; the client area is what remains.
inline constexpr int outer_width = 582;
inline constexpr int outer_height = 711;
inline constexpr int client_width = 576;
inline constexpr int client_height = 682;

// Creates every control of the main window inside `window`, in stacking order. The
// preface's fingerprint and logo are given, and may be empty when they come later.
void define_main_window(ui::Window& window, const ui::PictureFile& fingerprint,
                        const ui::PictureFile& logo);

}  // namespace app
