// Executes the model's draw commands on the page's canvas, in a flat desktop look of light
// faces and thin borders, so that a control looks as it does on a desktop whichever browser
// shows it.
#pragma once

#include <vector>

#include "ui/draw_commands.h"
#include "ui/window.h"

namespace ui::web {

class ControlPainter {
  public:
    explicit ControlPainter(const Window& window) : window_(window) {}

    // The window's own face, where no control lies.
    static constexpr Colour face = rgb(0xF0, 0xF0, 0xF0);

    // Draws `commands` on the surface begun; `scale` is its device pixels per client pixel,
    // at which pictures are scaled.
    void execute(const std::vector<DrawCommand>& commands, double scale) const;

    // The page's measurer of text in a font, for the model's layout.
    static const MeasurerFor& measurer();

    // The colour of an ink in this look.
    static Colour colour_of(const Ink& ink);

  private:
    void part(const NativePart& p) const;
    void picture(const PictureAt& p, double scale) const;

    const Window& window_;
};

}  // namespace ui::web
