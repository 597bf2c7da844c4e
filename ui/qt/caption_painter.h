// Draws a control's caption inside its rectangle: alignment, line breaks, wrapping from
// the top, and the white copy one pixel right and down that some captions carry.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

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

// A single line is centred by the font's box. Several lines are spread so that their ink
// fills the box, but never closer than one character height nor further apart than the
// font's own line spacing.
void draw_caption(QPainter& painter, const QRect& box, const QString& text,
                  const CaptionLooks& looks, const QColor& colour);

}  // namespace ui::qt
