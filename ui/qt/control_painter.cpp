// The looks of each control kind.
#include "ui/qt/control_painter.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <cmath>

#include "ui/control_metrics.h"
#include "ui/picture_place.h"
#include "ui/qt/caption_painter.h"
#include "ui/qt/font_for.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {
namespace {

using namespace ui::metrics;

QColor background_of(const Control& c, const QPalette& pal) {
    return c.looks.background ? to_qcolor(*c.looks.background) : pal.color(QPalette::Window);
}

// A single-line border one pixel wide, inside the rectangle.
void draw_border(QPainter& p, const QRect& r, const QColor& colour) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

QColor border_colour(const QPalette& pal) {
    return pal.color(QPalette::Shadow);
}

// The pixel ratio of what the painter really draws on: the widget's own backing store, or
// an image of any ratio that the widget is rendered into, so pictures are scaled for it.
qreal device_pixel_ratio(const QPainter& p) {
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatioF()
                                           : p.device()->devicePixelRatioF();
}

}  // namespace

void ControlPainter::paint(QPainter& painter, const Control& c, const QRect& r) const {
    switch (c.kind()) {
        case Kind::group_box:
            group_box(painter, c, r);
            break;
        case Kind::label:
            label(painter, c, r);
            break;
        case Kind::transparent_label:
            transparent_label(painter, c, r);
            break;
        case Kind::picture_box:
            picture_box(painter, c, r);
            break;
        case Kind::push_button:
            push_button(painter, c, r);
            break;
        case Kind::check_box:
            check_box(painter, c, r);
            break;
        case Kind::combo_box:
            combo_box(painter, c, r);
            break;
        case Kind::timer:
            break;
    }
}

int ControlPainter::group_frame_offset(const Control& group) const {
    return QFontMetrics(font_for(group.looks.font)).height() / 2;
}

void ControlPainter::group_box(QPainter& p, const Control& c, const QRect& r) const {
    const QPalette& pal = widget_.palette();
    p.fillRect(r, background_of(c, pal));

    // An etched frame: a shadow line with a light line one pixel right and down of it.
    const QColor dark = pal.color(QPalette::Mid);
    const QColor light = pal.color(QPalette::Light);
    const int top = r.top() + group_frame_offset(c);
    const QRect outer(r.left(), top, r.width() - 1, r.bottom() - top);
    const QRect inner = outer.translated(1, 1);
    draw_border(p, inner, light);
    draw_border(p, outer, dark);

    const QString caption = display_text(c.caption_ref());
    if (caption.isEmpty()) return;
    const QFont font = font_for(c.looks.font);
    const QFontMetrics fm(font);
    const int width = std::min(fm.horizontalAdvance(caption) + 2 * group_caption_gap,
                               r.width() - 2 * group_caption_indent);
    const QRect text_box(r.left() + group_caption_indent, r.top(), width, fm.height());
    p.fillRect(text_box, background_of(c, pal));
    p.setFont(font);
    p.setPen(window_.enabled(c) ? pal.color(QPalette::WindowText)
                                : pal.color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(text_box, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

void ControlPainter::label(QPainter& p, const Control& c, const QRect& r) const {
    const QPalette& pal = widget_.palette();
    p.fillRect(r, background_of(c, pal));
    QRect inside = r;
    if (c.looks.border) {
        draw_border(p, r, border_colour(pal));
        inside = r.adjusted(1, 1, -1, -1);
    }
    const QColor ink = window_.enabled(c) ? to_qcolor(c.text_colour())
                                          : pal.color(QPalette::Disabled, QPalette::WindowText);
    draw_caption(p, inside, display_text(c.caption_ref()), caption_looks(c.looks), ink);
}

void ControlPainter::transparent_label(QPainter& p, const Control& c, const QRect& r) const {
    const QColor ink = window_.enabled(c)
                           ? to_qcolor(c.text_colour())
                           : widget_.palette().color(QPalette::Disabled, QPalette::WindowText);
    draw_caption(p, r, display_text(c.caption_ref()), caption_looks(c.looks), ink);
}

void ControlPainter::picture_box(QPainter& p, const Control& c, const QRect& r) const {
    const QPalette& pal = widget_.palette();
    p.fillRect(r, background_of(c, pal));
    const QRect inside = c.looks.border ? r.adjusted(1, 1, -1, -1) : r;
    if (const Picture* picture = c.picture(); picture && !picture->empty() && !inside.isEmpty()) {
        const QRect place = to_qrect(
            picture_place(c.looks.display, picture->width(), picture->height(), to_rect(inside)));
        // Scaled for the device's own pixels, so a screen of more dots per inch shows the
        // picture's detail rather than a stretched copy.
        const qreal ratio = device_pixel_ratio(p);
        const ScaledFrame* scaled = window_.scaled_pictures().frame(
            c, c.frame(), static_cast<int>(std::lround(place.width() * ratio)),
            static_cast<int>(std::lround(place.height() * ratio)));
        if (scaled) {
            // The kept pixels, wrapped, not copied: they live until the picture changes.
            QImage image(reinterpret_cast<const uchar*>(scaled->pixels.data()), scaled->width,
                         scaled->height, scaled->width * 4, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            p.save();
            p.setClipRect(inside, Qt::IntersectClip);
            // Only a fractional ratio leaves the scaled image off the device pixel grid.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(place.topLeft(), image);
            p.restore();
        }
    }
    if (c.looks.border) draw_border(p, r, border_colour(pal));
}

QStyle::State ControlPainter::style_state(const ControlState& s) {
    QStyle::State state = QStyle::State_None;
    if (s.enabled) state |= QStyle::State_Enabled;
    if (s.hot) state |= QStyle::State_MouseOver;
    // The focus shows only once the keyboard has been used, as on the desktop.
    if (s.focus_cue) state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    return state;
}

QStyleOptionButton ControlPainter::button_option(const Control& c, const QRect& r,
                                                 const ControlState& s) const {
    QStyleOptionButton opt;
    opt.initFrom(&widget_);
    opt.rect = r;
    opt.text = display_text(s.text);
    opt.fontMetrics = QFontMetrics(font_for(c.looks.font));
    opt.state = style_state(s);
    if (s.pressed) opt.state |= QStyle::State_Sunken;
    opt.palette.setCurrentColorGroup(s.enabled ? QPalette::Active : QPalette::Disabled);
    return opt;
}

void ControlPainter::push_button(QPainter& p, const Control& c, const QRect& r) const {
    QStyleOptionButton opt = button_option(c, r, state_of(window_, c));
    if (!(opt.state & QStyle::State_Sunken)) opt.state |= QStyle::State_Raised;
    p.save();
    p.setFont(font_for(c.looks.font));
    widget_.style()->drawControl(QStyle::CE_PushButton, &opt, &p, &widget_);
    p.restore();
}

void ControlPainter::check_box(QPainter& p, const Control& c, const QRect& r) const {
    p.fillRect(r, background_of(c, widget_.palette()));
    const ControlState s = state_of(window_, c);
    QStyleOptionButton opt = button_option(c, r, s);
    opt.state |= s.checked ? QStyle::State_On : QStyle::State_Off;
    const QPalette::ColorGroup current = opt.palette.currentColorGroup();
    opt.palette = inked_palette(c);
    opt.palette.setCurrentColorGroup(current);
    p.save();
    p.setFont(font_for(c.looks.font));
    widget_.style()->drawControl(QStyle::CE_CheckBox, &opt, &p, &widget_);
    p.restore();
}

void ControlPainter::combo_box(QPainter& p, const Control& c, const QRect& r) const {
    const ControlState s = state_of(window_, c);
    QStyleOptionComboBox opt;
    opt.initFrom(&widget_);
    opt.rect = r;
    opt.editable = false;
    opt.frame = true;
    opt.currentText = display_text(s.text);
    const QFont font = font_for(c.looks.font);
    opt.fontMetrics = QFontMetrics(font);
    opt.state = style_state(s);
    if (s.open) opt.state |= QStyle::State_On;
    const bool enabled = s.enabled;
    opt.subControls = QStyle::SC_All;
    opt.palette = inked_palette(c);
    opt.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
    p.save();
    p.setFont(font);
    QStyle* style = widget_.style();
    style->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, &widget_);
    style->drawControl(QStyle::CE_ComboBoxLabel, &opt, &p, &widget_);
    p.restore();
}

const QPalette& ControlPainter::inked_palette(const Control& c) const {
    const qint64 base = widget_.palette().cacheKey();
    InkedPalette& kept = inked_[&c];
    if (kept.made && kept.base == base && kept.ink == c.text_colour()) return kept.palette;
    kept.made = true;
    kept.base = base;
    kept.ink = c.text_colour();
    kept.palette = widget_.palette();
    const QColor ink = to_qcolor(c.text_colour());
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        kept.palette.setColor(group, QPalette::WindowText, ink);
        if (c.kind() != Kind::combo_box) continue;
        if (c.looks.background) {
            kept.palette.setColor(group, QPalette::Button, to_qcolor(*c.looks.background));
            kept.palette.setColor(group, QPalette::Base, to_qcolor(*c.looks.background));
        }
        kept.palette.setColor(group, QPalette::ButtonText, ink);
        kept.palette.setColor(group, QPalette::Text, ink);
    }
    return kept.palette;
}

}  // namespace ui::qt
