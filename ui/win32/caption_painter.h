// Draws a control's caption inside its rectangle with GDI as the model's caption layout
// places it: alignment, line breaks, wrapping from the top, and the white copy one pixel
// right and down that some captions carry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/caption_layout.h"
#include "ui/control.h"

namespace ui::win32 {

struct CaptionLooks {
    HFONT font = nullptr;
    HAlign h_align = HAlign::center;
    VAlign v_align = VAlign::center;
    bool wrap = false;
    bool white_offset_copy = false;
};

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

// A single line is centred by the font's cell. Several lines are spread to fill the box,
// never closer than one character height nor further apart than the font's line spacing.
void draw_caption(HDC dc, const RECT& box, const std::wstring& text, const CaptionLooks& looks,
                  COLORREF colour);

}  // namespace ui::win32
