// Captions with GDI: text measured for the model's caption layout, and the strings it lays
// out drawn where it places them.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/caption_layout.h"
#include "ui/control.h"

namespace ui::win32 {

// Measures text in the font selected into a device context for the caption layout: one
// GetTextExtentExPointW call gives the end of every character of a run, and the overhang
// of a simulated bold or italic is what the whole run measures beyond its last end.
class CaptionMeasurer final : public TextMeasurer {
  public:
    explicit CaptionMeasurer(HDC dc) : dc_(dc) {}
    FontMetrics metrics() const override;
    TextExtents extents(std::string_view text) const override;

  private:
    HDC dc_;
};

// Measures in a font of its own, selected into a device context only while it measures, so
// that measurers of several fonts can share one context.
class FontMeasurer final : public TextMeasurer {
  public:
    FontMeasurer(HDC dc, HFONT font);
    FontMetrics metrics() const override;
    TextExtents extents(std::string_view text) const override;

  private:
    HDC dc_;
    HFONT font_;
};

// Draws laid-out strings in `font`, each cut to `box`: the ink in `colour`, a white copy in
// white.
void draw_runs(HDC dc, HFONT font, const std::vector<CaptionRun>& runs, const RECT& box,
               COLORREF colour);

}  // namespace ui::win32
