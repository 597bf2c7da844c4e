// Draws a control's caption inside its rectangle as the model's caption layout places it:
// alignment, line breaks, wrapping from the top, and the white copy one pixel right and
// down that some captions carry.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "ui/caption_layout.h"
#include "ui/control.h"

class QPainter;

namespace ui::qt {

struct CaptionLooks {
    QFont font;
    HAlign h_align = HAlign::center;
    VAlign v_align = VAlign::center;
    bool wrap = false;
    bool white_offset_copy = false;
};

CaptionLooks caption_looks(const Looks& looks);

// Measures text in a Qt font for the caption layout: a run is shaped once and the end of
// every code point read from it.
class CaptionMeasurer final : public TextMeasurer {
  public:
    explicit CaptionMeasurer(const QFont& font) : font_(font) {}
    FontMetrics metrics() const override;
    TextExtents extents(std::string_view text) const override;

  private:
    QFont font_;
};

// Draws laid-out strings in `font`: the ink in `colour`, a white copy in white.
void draw_runs(QPainter& painter, const QFont& font, const std::vector<CaptionRun>& runs,
               const QColor& colour);

// A single line is centred by the font's cell. Several lines are spread to fill the box,
// never closer than one character height nor further apart than the font's line spacing.
void draw_caption(QPainter& painter, const QRect& box, const QString& text,
                  const CaptionLooks& looks, const QColor& colour);

}  // namespace ui::qt
