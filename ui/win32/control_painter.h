// Paints one control of the model as it looks now, with GDI: group boxes, labels and
// picture boxes by hand; the push button, check boxes and the combo box through the visual
// styles where a theme is active, as classic frame controls otherwise.
#pragma once

#include <windows.h>
// The visual styles need the definitions above.
#include <uxtheme.h>

#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"
#include "ui/win32/picture_cache.h"
#include "ui/window.h"

namespace ui::win32 {

class ControlPainter {
  public:
    ControlPainter(const Window& window, Fonts& fonts, PictureCache& cache)
        : window_(window), fonts_(fonts), cache_(cache) {}
    ~ControlPainter();
    ControlPainter(const ControlPainter&) = delete;
    ControlPainter& operator=(const ControlPainter&) = delete;

    // Opens the themes of the controls drawn natively, for `hwnd` at the painter's scale;
    // again after the system's theme or the scale changed.
    void open_themes(HWND hwnd);

    // The scale the device context draws at: pictures are scaled for it, not stretched.
    void set_scale(const Scale& scale) { scale_ = scale; }

    // What the pointer and the keyboard do to a control's looks.
    struct Cues {
        const Control* hovered = nullptr;  // the control under the pointer
        bool has_focus = false;            // the canvas holds the keyboard focus
        bool keyboard_used = false;        // focus cues show once the keyboard was used
    };

    // Paints `c` at `r` (the device context's coordinates), clipped to the context's clip
    // region; a group box paints only itself.
    void paint(HDC dc, const Control& c, const RECT& r, const Cues& cues);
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
    void push_button(HDC dc, const Control& c, const RECT& r, const Cues& cues);
    void check_box(HDC dc, const Control& c, const RECT& r, const Cues& cues);
    void combo_box(HDC dc, const Control& c, const RECT& r, const Cues& cues);
    void close_themes();
    // A part of a theme at `r`, in the model's pixels whatever the scale.
    void draw_part(HTHEME theme, HDC dc, int part, int state, const RECT* r) const;

    // The states the native controls draw in.
    bool pressed(const Control& c) const;
    bool hot(const Control& c, const Cues& cues) const;
    bool focus_cue(const Control& c, const Cues& cues) const;
    COLORREF ink(const Control& c) const;

    const Window& window_;
    Fonts& fonts_;
    PictureCache& cache_;
    HTHEME button_theme_ = nullptr;
    HTHEME combo_theme_ = nullptr;
    Scale scale_;
    UINT theme_dpi_ = standard_dpi;  // the scale the themes' parts and sizes are for
};

}  // namespace ui::win32
