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

#include "ui/picture_place.h"
#include "ui/qt/caption_painter.h"
#include "ui/qt/font_for.h"
#include "ui/qt/picture_animator.h"
#include "ui/qt/picture_cache.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {
namespace {

// Left of a group box's caption, and the gap kept around it in the frame.
constexpr int group_caption_indent = 8;
constexpr int group_caption_gap = 2;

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

void ControlPainter::paint(QPainter& painter, const Control& c, const QRect& r,
                           const Cues& cues) const {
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
            push_button(painter, c, r, cues);
            break;
        case Kind::check_box:
            check_box(painter, c, r, cues);
            break;
        case Kind::combo_box:
            combo_box(painter, c, r, cues);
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
        const QImage& image = cache_.frame(c, c.frame(), place.size(), device_pixel_ratio(p));
        if (!image.isNull()) {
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

QStyleOptionButton ControlPainter::button_option(const Control& c, const QRect& r,
                                                 const Cues& cues) const {
    QStyleOptionButton opt;
    opt.initFrom(&widget_);
    opt.rect = r;
    opt.text = display_text(c.caption_ref());
    opt.fontMetrics = QFontMetrics(font_for(c.looks.font));
    opt.state = QStyle::State_None;
    const bool enabled = window_.enabled(c);
    if (enabled) opt.state |= QStyle::State_Enabled;
    opt.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
    if (window_.armed() == &c && window_.armed_inside()) opt.state |= QStyle::State_Sunken;
    if (enabled && cues.hovered == &c && (!window_.armed() || window_.armed() == &c)) {
        opt.state |= QStyle::State_MouseOver;
    }
    if (cues.has_focus && window_.focus() == &c) {
        opt.state |= QStyle::State_HasFocus;
        if (cues.keyboard_used) opt.state |= QStyle::State_KeyboardFocusChange;
    }
    return opt;
}

void ControlPainter::push_button(QPainter& p, const Control& c, const QRect& r,
                                 const Cues& cues) const {
    QStyleOptionButton opt = button_option(c, r, cues);
    if (!(opt.state & QStyle::State_Sunken)) opt.state |= QStyle::State_Raised;
    p.save();
    p.setFont(font_for(c.looks.font));
    widget_.style()->drawControl(QStyle::CE_PushButton, &opt, &p, &widget_);
    p.restore();
}

void ControlPainter::check_box(QPainter& p, const Control& c, const QRect& r,
                               const Cues& cues) const {
    p.fillRect(r, background_of(c, widget_.palette()));
    QStyleOptionButton opt = button_option(c, r, cues);
    opt.state |= c.checked() ? QStyle::State_On : QStyle::State_Off;
    const QPalette::ColorGroup current = opt.palette.currentColorGroup();
    opt.palette = inked_palette(c);
    opt.palette.setCurrentColorGroup(current);
    p.save();
    p.setFont(font_for(c.looks.font));
    widget_.style()->drawControl(QStyle::CE_CheckBox, &opt, &p, &widget_);
    p.restore();
}

void ControlPainter::combo_box(QPainter& p, const Control& c, const QRect& r,
                               const Cues& cues) const {
    QStyleOptionComboBox opt;
    opt.initFrom(&widget_);
    opt.rect = r;
    opt.editable = false;
    opt.frame = true;
    const int current = c.current_item();
    if (current >= 0 && current < static_cast<int>(c.items().size())) {
        opt.currentText = display_text(c.items()[static_cast<std::size_t>(current)]);
    }
    const QFont font = font_for(c.looks.font);
    opt.fontMetrics = QFontMetrics(font);
    opt.state = QStyle::State_None;
    const bool enabled = window_.enabled(c);
    if (enabled) opt.state |= QStyle::State_Enabled;
    if (window_.open_list() == &c) opt.state |= QStyle::State_On;
    if (enabled && cues.hovered == &c && !window_.armed()) opt.state |= QStyle::State_MouseOver;
    if (cues.has_focus && window_.focus() == &c) {
        opt.state |= QStyle::State_HasFocus;
        if (cues.keyboard_used) opt.state |= QStyle::State_KeyboardFocusChange;
    }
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
