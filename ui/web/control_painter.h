// The looks of each control kind in the page: a flat desktop look of light faces and thin
// borders, drawn on the canvas from the model's state, so that a control looks as it
// does on a desktop whichever browser shows it.
#pragma once

#include "ui/caption_layout.h"
#include "ui/control.h"
#include "ui/geometry.h"
#include "ui/window.h"

namespace ui::web {

class ControlPainter {
  public:
    explicit ControlPainter(const Window& window) : window_(window) {}

    // The window's own face, where no control lies.
    static constexpr Colour face = rgb(0xF0, 0xF0, 0xF0);

    // Paints `c` at `r` (client pixels); `scale` is the surface's device pixels per client
    // pixel, at which pictures are scaled.
    void paint(const Control& c, const Rect& r, double scale) const;

    // Whether the painter fills every pixel of the control's rectangle.
    static bool opaque(const Control& c);

  private:
    void group_box(const Control& c, const Rect& r) const;
    void label(const Control& c, const Rect& r) const;
    void caption(const Control& c, const Rect& box) const;
    void picture_box(const Control& c, const Rect& r, double scale) const;
    void push_button(const Control& c, const Rect& r) const;
    void check_box(const Control& c, const Rect& r) const;
    void combo_box(const Control& c, const Rect& r) const;
    Colour ink(const Control& c) const;

    const Window& window_;
};

// Draws `text` laid out by the model in `box`, in the control's looks.
void draw_caption(std::string_view text, const Rect& box, const Font& font,
                  const CaptionStyle& style, Colour colour);

}  // namespace ui::web
