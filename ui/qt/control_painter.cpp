// The model's draw commands in Qt.
#include "ui/qt/control_painter.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <cmath>
#include <memory>

#include "ui/qt/caption_painter.h"
#include "ui/qt/font_for.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {
namespace {

// A single-line border one pixel wide, inside the rectangle.
void draw_border(QPainter& p, const QRect& r, const QColor& colour) {
    // QRect's right() and bottom() are inclusive, so the lines stay inside: a rectangle at y 10
    // with height 8 has its bottom line at 17.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

// The pixel ratio of what the painter really draws on: the widget's own backing store, or
// an image of any ratio that the widget is rendered into, so pictures are scaled for it.
qreal device_pixel_ratio(const QPainter& p) {
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatioF()
                                           : p.device()->devicePixelRatioF();
}

}  // namespace

const MeasurerFor& ControlPainter::measurer() {
    // Built at the first call and kept, so the returned reference stays valid. Each measurer uses
    // font_for(), as the drawing of captions does, so measured and drawn text agree.
    static const MeasurerFor measure = [](const Font& font) -> std::unique_ptr<TextMeasurer> {
        return std::make_unique<CaptionMeasurer>(font_for(font));
    };
    return measure;
}

QColor ControlPainter::colour_of(const Ink& ink) const {
    // Read at each call, so a changed palette shows at the next paint.
    const QPalette& pal = widget_.palette();
    switch (ink.tone) {
        case Tone::own:
            return to_qcolor(ink.colour);
        case Tone::face:
            return pal.color(QPalette::Window);
        case Tone::text:
            return pal.color(QPalette::WindowText);
        case Tone::grey_text:
            // The group is named explicitly because the canvas itself can be enabled while the
            // control drawn on it is not.
            return pal.color(QPalette::Disabled, QPalette::WindowText);
        case Tone::border:
        case Tone::list_frame:
            return pal.color(QPalette::Shadow);
        case Tone::list_face:
            return pal.color(QPalette::Base);
        case Tone::highlight_text:
            // Taken from the Active group, like the row fill in part(), so text and highlight
            // match even in an inactive window.
            return pal.color(QPalette::Active, QPalette::HighlightedText);
    }
    return to_qcolor(ink.colour);
}

void ControlPainter::execute(QPainter& p, const std::vector<DrawCommand>& commands) const {
    // The order matters: later commands paint over earlier ones, and each ClipTo needs its Unclip,
    // because the two save and restore the painter's state as a pair.
    for (const DrawCommand& command : commands) {
        std::visit(
            Overloaded{
                [&](const Fill& f) { p.fillRect(to_qrect(f.rect), colour_of(f.ink)); },
                [&](const Outline& o) { draw_border(p, to_qrect(o.rect), colour_of(o.ink)); },
                [&](const Caption& c) { draw_runs(p, font_for(c.font), c.runs, colour_of(c.ink)); },
                [&](const NativePart& n) { part(p, n); },
                [&](const PictureAt& at) { picture(p, at); },
                [&](const FocusCue& f) { focus_cue(p, to_qrect(f.rect)); },
                [&](const ClipTo& c) {
                    // Saved before the clip changes, so that Unclip brings the former one back.
                    // Nested clips intersect: x from 0 to 100 and then 50 to 150 leaves 50 to 100.
                    p.save();
                    p.setClipRect(to_qrect(c.rect), Qt::IntersectClip);
                },
                [&](const Unclip&) { p.restore(); },
            },
            command);
    }
}

// Holds just the flags that the button, check box and combo box share; part() adds pressed,
// checked and open, which map to different style flags for each kind.
QStyle::State ControlPainter::style_state(const ControlState& s) {
    QStyle::State state = QStyle::State_None;
    if (s.enabled) state |= QStyle::State_Enabled;
    if (s.hot) state |= QStyle::State_MouseOver;
    return state;
}

void ControlPainter::part(QPainter& p, const NativePart& n) const {
    const ControlState& s = n.state;
    const QRect r = to_qrect(n.rect);
    QStyle* style = widget_.style();
    switch (n.part) {
        case Part::push_button:
        case Part::check_box: {
            QStyleOptionButton opt;
            // initFrom() copies the canvas's own rectangle, state and palette, so it has to come
            // before the lines that replace them with the control's.
            opt.initFrom(&widget_);
            opt.rect = r;
            opt.state = style_state(s);
            opt.palette.setCurrentColorGroup(s.enabled ? QPalette::Active : QPalette::Disabled);
            if (n.part == Part::push_button) {
                opt.state |= s.pressed ? QStyle::State_Sunken : QStyle::State_Raised;
                // Draws the button's body without text; the label follows at the end of this
                // method.
                style->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, &widget_);
            } else {
                opt.state |= s.checked ? QStyle::State_On : QStyle::State_Off;
                // Added beside On or Off, so a box held down still shows whether it is checked.
                if (s.pressed) opt.state |= QStyle::State_Sunken;
                style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, &widget_);
            }
            break;
        }
        case Part::combo_box: {
            QStyleOptionComboBox opt;
            opt.initFrom(&widget_);
            opt.rect = r;
            opt.editable = false;
            opt.frame = true;
            opt.state = style_state(s);
            if (s.open) opt.state |= QStyle::State_On;
            opt.subControls = QStyle::SC_All;
            // A copy, so choosing the colour group on the next line leaves the palette kept in
            // palettes_ untouched.
            opt.palette = palette_with(n.background);
            opt.palette.setCurrentColorGroup(s.enabled ? QPalette::Active : QPalette::Disabled);
            style->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, &widget_);
            break;
        }
        case Part::group_frame: {
            // An etched frame: a shadow line with a light line one pixel right and down.
            const QPalette& pal = widget_.palette();
            const QRect outer = r.adjusted(0, 0, -1, -1);
            draw_border(p, outer.translated(1, 1), pal.color(QPalette::Light));
            draw_border(p, outer, pal.color(QPalette::Mid));
            break;
        }
        case Part::list_row:
            // Other rows get no fill and keep the background already painted beneath them.
            if (s.hot)
                p.fillRect(r, widget_.palette().color(QPalette::Active, QPalette::Highlight));
            break;
    }
    // Drawn last so that the text lies on top of the part. A label without runs draws nothing.
    draw_runs(p, font_for(n.label.font), n.label.runs, colour_of(n.label.ink));
}

void ControlPainter::focus_cue(QPainter& p, const QRect& r) const {
    QStyleOptionFocusRect opt;
    opt.initFrom(&widget_);
    opt.rect = r;
    // Some styles leave the focus rectangle out unless this flag says that the focus is being
    // shown for the keyboard.
    opt.state |= QStyle::State_KeyboardFocusChange;
    opt.backgroundColor = widget_.palette().color(QPalette::Window);
    widget_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, &widget_);
}

void ControlPainter::picture(QPainter& p, const PictureAt& at) const {
    const QRect place = to_qrect(at.place);
    // Scaled for the device's own pixels, so a screen of more dots per inch shows the
    // picture's detail rather than a stretched copy.
    const qreal ratio = device_pixel_ratio(p);
    const Control& c = *at.control;
    // The frame is requested in device pixels: a place of 100 by 40 at a ratio of 1.5 asks for 150
    // by 60.
    const ScaledFrame* scaled = window_.scaled_pictures().frame(
        c, c.frame(), static_cast<int>(std::lround(place.width() * ratio)),
        static_cast<int>(std::lround(place.height() * ratio)));
    if (!scaled) return;
    // The kept pixels, wrapped, not copied: they live until the picture changes.
    QImage image(reinterpret_cast<const uchar*>(scaled->pixels.data()), scaled->width,
                 scaled->height, scaled->width * 4, QImage::Format_ARGB32_Premultiplied);
    // Makes the image measure its logical size again: 150 pixels at a ratio of 1.5 take up 100
    // units, so drawing it at the top left corner fills the place.
    image.setDevicePixelRatio(ratio);
    p.save();
    p.setClipRect(to_qrect(at.clip), Qt::IntersectClip);
    // Only a fractional ratio leaves the scaled image off the device pixel grid.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(place.topLeft(), image);
    p.restore();
}

const QPalette& ControlPainter::palette_with(const Ink& background) const {
    const QPalette& base = widget_.palette();
    // Only a colour of the control's own needs an altered palette; other tones use the widget's as
    // it is.
    if (background.tone != Tone::own) return base;
    KeptPalette& kept = palettes_[background.colour];
    // The cache key changes when the widget's palette does, so an entry made from an earlier
    // palette is rebuilt here instead of being returned.
    if (kept.base == base.cacheKey()) return kept.palette;
    kept.base = base.cacheKey();
    kept.palette = base;
    const QColor face = to_qcolor(background.colour);
    // The Disabled group is left alone, so a disabled combo box keeps the palette's own disabled
    // colours. Both roles are set because styles differ in which one fills the field.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        kept.palette.setColor(group, QPalette::Button, face);
        kept.palette.setColor(group, QPalette::Base, face);
    }
    return kept.palette;
}

}  // namespace ui::qt
