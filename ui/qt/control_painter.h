// Paints one control of the model as it looks now: group boxes, labels and picture boxes
// by hand, the push button, check boxes and the combo box natively through the style.
#pragma once

#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <unordered_map>

#include "ui/control_state.h"
#include "ui/window.h"

class QPainter;
class QWidget;

namespace ui::qt {

class ControlPainter {
  public:
    // `widget` supplies the style and palette and is the device painted on.
    ControlPainter(const Window& window, const QWidget& widget)
        : window_(window), widget_(widget) {}

    // Paints `c` at `r` (the painter's coordinates) in the state the window gives it; a
    // group box paints only itself.
    void paint(QPainter& painter, const Control& c, const QRect& r) const;

    // The etched frame's top edge below the top of a group box: half a caption line.
    int group_frame_offset(const Control& group) const;

  private:
    void group_box(QPainter& p, const Control& c, const QRect& r) const;
    void label(QPainter& p, const Control& c, const QRect& r) const;
    void transparent_label(QPainter& p, const Control& c, const QRect& r) const;
    void picture_box(QPainter& p, const Control& c, const QRect& r) const;
    // The style's flags for a control's state: enabled, pressed, hot, the focus cue.
    static QStyle::State style_state(const ControlState& s);
    QStyleOptionButton button_option(const Control& c, const QRect& r, const ControlState& s) const;
    void push_button(QPainter& p, const Control& c, const QRect& r) const;
    void check_box(QPainter& p, const Control& c, const QRect& r) const;
    void combo_box(QPainter& p, const Control& c, const QRect& r) const;
    // The widget's palette in the control's text colour (and, for the combo box, its
    // background), made once and kept while neither changes. The style keys its pixmap
    // cache by the palette: one made anew for every paint would add another copy of the
    // control to that cache on every repaint, megabytes over a game.
    const QPalette& inked_palette(const Control& c) const;

    const Window& window_;
    const QWidget& widget_;
    struct InkedPalette {
        bool made = false;
        qint64 base = 0;  // cache key of the widget's palette it was made from
        Colour ink = 0;
        QPalette palette;
    };
    mutable std::unordered_map<const Control*, InkedPalette> inked_;
};

}  // namespace ui::qt
