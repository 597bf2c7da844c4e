// Captions with Qt: text measured for the model's caption layout, and the strings it lays
// out drawn where it places them.
#pragma once

#include <QColor>
#include <QFont>
#include <vector>

#include "ui/caption_layout.h"
#include "ui/control.h"

class QPainter;

namespace ui::qt {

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

}  // namespace ui::qt
