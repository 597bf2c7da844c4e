// Executes the model's draw commands with GDI: fills, lines, captions and pictures by hand;
// the push button, check box, combo box and group frame through the visual styles where a
// theme is active, as classic frame controls otherwise.
#pragma once

#include <windows.h>
// The visual styles need the definitions above.
#include <uxtheme.h>

#include <vector>

#include "ui/draw_commands.h"
#include "ui/win32/dib.h"
#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"
#include "ui/window.h"

namespace ui::win32 {

class ControlPainter {
  public:
    ControlPainter(const Window& window, Fonts& fonts);
    ~ControlPainter();
    ControlPainter(const ControlPainter&) = delete;
    ControlPainter& operator=(const ControlPainter&) = delete;

    // Opens the themes of the parts drawn natively, for `hwnd` at the painter's scale;
    // again after the system's theme or the scale changed.
    void open_themes(HWND hwnd);

    // The scale device contexts draw at: pictures are scaled for it, not stretched.
    void set_scale(const Scale& scale) { scale_ = scale; }
    // The device context text is measured in: one that draws at the painter's scale, so
    // that the layout agrees with what is drawn.
    void set_measuring_dc(HDC dc) { measuring_dc_ = dc; }
    // The measurer of text in a font, for the model's layout.
    const MeasurerFor& measurer() const { return measurer_; }

    // Draws `commands` on `dc`, whose coordinates are the model's pixels.
    void execute(HDC dc, const std::vector<DrawCommand>& commands);

    // The face colour: the default background of the window and of controls.
    static COLORREF face();
    // The colour of an ink in the system's colours.
    static COLORREF colour_of(const Ink& ink);

  private:
    void part(HDC dc, const NativePart& part);
    void themed_part(HDC dc, const NativePart& part);
    void classic_part(HDC dc, const NativePart& part);
    void picture(HDC dc, const PictureAt& at);
    void caption(HDC dc, const Caption& caption, COLORREF colour, int dx = 0, int dy = 0);
    // A surface of at least width × height pixels to copy a scaled picture into, for the
    // alpha blend; kept, and grown as pictures need.
    bool make_scratch(int width, int height);
    void close_themes();
    // A part of a theme at `r`, in the model's pixels whatever the scale.
    void draw_part(HTHEME theme, HDC dc, int part, int state, const RECT* r) const;

    const Window& window_;
    Fonts& fonts_;
    MeasurerFor measurer_;
    HDC measuring_dc_ = nullptr;
    DibSurface scratch_;
    HTHEME button_theme_ = nullptr;
    HTHEME combo_theme_ = nullptr;
    Scale scale_;
    UINT theme_dpi_ = standard_dpi;  // the scale the themes' parts are for
};

}  // namespace ui::win32
