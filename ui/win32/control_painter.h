// Paints one control of the model as it looks now, with GDI: group boxes, labels and
// picture boxes by hand; the push button, check boxes and the combo box through the visual
// styles where a theme is active, as classic frame controls otherwise.
#pragma once

#include <windows.h>
// The visual styles need the definitions above.
#include <uxtheme.h>

#include <cstdint>

#include "ui/control_state.h"
#include "ui/win32/dib.h"
#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"
#include "ui/window.h"

namespace ui::win32 {

class ControlPainter {
  public:
    ControlPainter(const Window& window, Fonts& fonts) : window_(window), fonts_(fonts) {}
    ~ControlPainter();
    ControlPainter(const ControlPainter&) = delete;
    ControlPainter& operator=(const ControlPainter&) = delete;

    // Opens the themes of the controls drawn natively, for `hwnd` at the painter's scale;
    // again after the system's theme or the scale changed.
    void open_themes(HWND hwnd);

    // The scale the device context draws at: pictures are scaled for it, not stretched.
    void set_scale(const Scale& scale) { scale_ = scale; }

    // Paints `c` at `r` (the device context's coordinates) in the state the window gives
    // it, clipped to the context's clip region; a group box paints only itself.
    void paint(HDC dc, const Control& c, const RECT& r);
    // Whether paint() covers every pixel of the control's rectangle: what lies under it
    // need not be painted.
    static bool opaque(const Control& c);

    // The face colour: the default background of the window and of controls.
    static COLORREF face();

  private:
    void group_box(HDC dc, const Control& c, const RECT& r);
    void label(HDC dc, const Control& c, const RECT& r);
    void transparent_label(HDC dc, const Control& c, const RECT& r);
    // A label's caption in its own looks, in `box`.
    void caption(HDC dc, const Control& c, const RECT& box);
    void picture_box(HDC dc, const Control& c, const RECT& r);
    void push_button(HDC dc, const Control& c, const RECT& r);
    void check_box(HDC dc, const Control& c, const RECT& r);
    void combo_box(HDC dc, const Control& c, const RECT& r);
    // A surface of at least width × height pixels to copy a scaled picture into, for the
    // alpha blend; kept, and grown as pictures need.
    bool make_scratch(int width, int height);
    void close_themes();
    // A part of a theme at `r`, in the model's pixels whatever the scale.
    void draw_part(HTHEME theme, HDC dc, int part, int state, const RECT* r) const;

    COLORREF ink(const Control& c) const;

    const Window& window_;
    Fonts& fonts_;
    DibSurface scratch_;
    HTHEME button_theme_ = nullptr;
    HTHEME combo_theme_ = nullptr;
    Scale scale_;
    UINT theme_dpi_ = standard_dpi;  // the scale the themes' parts and sizes are for
};

}  // namespace ui::win32
