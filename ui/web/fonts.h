// The control model's fonts in the page: every text is drawn in one of the two faces the
// site ships with the game, so that it looks the same on a device that has no Chinese
// font; and text measured in them for the model's caption layout.
#pragma once

#include <string>
#include <string_view>

#include "ui/caption_layout.h"
#include "ui/control.h"

namespace ui::web {

// The faces the site ships: a CJK sans for the window's text, and a serif with a real
// italic for the decorative Latin line, which the definition asks for by a named face with
// serif stand-ins.
inline constexpr std::string_view sans_face = "Shantufang Sans";
inline constexpr std::string_view serif_face = "Shantufang Serif";

// The CSS font for `font`: style, weight, pixel size, the shipped face, a generic family.
std::string css_font(const Font& font);

// Measures text in a font through the page's canvas.
class Measurer : public TextMeasurer {
  public:
    explicit Measurer(const Font& font);
    FontMetrics metrics() const override;
    TextExtents extents(std::string_view text) const override;

  private:
    std::string font_;
    int em_;  // the character height asked for
};

}  // namespace ui::web
