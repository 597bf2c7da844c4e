// The screen's scale for a window: the model lays out in pixels at 96 dots per inch, and a
// window on a screen of more dots per inch draws everything larger by the same factor.
#pragma once

#include <windows.h>

namespace ui::win32 {

inline constexpr UINT standard_dpi = 96;

// The dots per inch of the screen the window is on (the system's where the system cannot
// tell per window).
UINT dpi_of(HWND hwnd);

// A system metric (GetSystemMetrics's index) at a scale: the sizes of icons, say.
int system_metric(int index, UINT dpi);

// The outer rectangle of a window with this client rectangle, style and scale.
RECT outer_rect(RECT client, DWORD style, DWORD ex_style, UINT dpi);

struct Scale {
    UINT dpi = standard_dpi;

    bool identity() const { return dpi == standard_dpi; }
    double factor() const { return static_cast<double>(dpi) / standard_dpi; }
    // Model pixels to device pixels, and back.
    int to_device(int v) const { return MulDiv(v, static_cast<int>(dpi), standard_dpi); }
    int to_model(int v) const { return MulDiv(v, standard_dpi, static_cast<int>(dpi)); }
    // A model rectangle to the device pixels it touches, and the reverse, both rounded
    // outwards so that nothing at their edges is lost.
    RECT to_device(const RECT& r) const;
    RECT to_model(const RECT& r) const;
};

}  // namespace ui::win32
