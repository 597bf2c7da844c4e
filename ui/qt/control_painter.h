// Executes the model's draw commands with QPainter: fills, lines and captions by hand, the
// push button, check box, combo box and focus cue natively through the widget's style.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <unordered_map>
#include <vector>

#include "ui/draw_commands.h"
#include "ui/window.h"

class QPainter;
class QWidget;

namespace ui::qt {

class ControlPainter {
  public:
    // `widget` supplies the style and palette and is the device painted on.
    ControlPainter(const Window& window, const QWidget& widget)
        : window_(window), widget_(widget) {}

    void execute(QPainter& painter, const std::vector<DrawCommand>& commands) const;

    // Qt's measurer of text in a font, for the model's layout.
    static const MeasurerFor& measurer();

    // The colour of an ink in the widget's palette.
    QColor colour_of(const Ink& ink) const;

  private:
    void part(QPainter& p, const NativePart& part) const;
    void picture(QPainter& p, const PictureAt& at) const;
    void focus_cue(QPainter& p, const QRect& r) const;
    // The style's flags for a part's state: enabled, hot, pressed. The focus is the focus
    // cue's, drawn where the commands place it.
    static QStyle::State style_state(const ControlState& s);
    // The widget's palette with a combo box's background, made once and kept while
    // neither changes. The style keys its pixmap cache by the palette: one made anew for
    // every paint would add another copy of the control to that cache on every repaint,
    // megabytes over a game.
    const QPalette& palette_with(const Ink& background) const;

    const Window& window_;
    const QWidget& widget_;
    struct KeptPalette {
        qint64 base = 0;  // cache key of the widget's palette it was made from
        QPalette palette;
    };
    mutable std::unordered_map<Colour, KeptPalette> palettes_;
};

}  // namespace ui::qt
