#include "ui/web/control_painter.h"

#include <algorithm>
#include <cmath>

#include "ui/caption_layout.h"
#include "ui/control_metrics.h"
#include "ui/control_state.h"
#include "ui/paint_order.h"
#include "ui/picture_place.h"
#include "ui/web/fonts.h"
#include "ui/web/page_js.h"

namespace ui::web {
namespace {

using namespace ui::metrics;

constexpr Colour white = rgb(0xFF, 0xFF, 0xFF);
constexpr Colour text_black = rgb(0, 0, 0);
constexpr Colour grey_text = rgb(0x6D, 0x6D, 0x6D);
constexpr Colour window_frame = rgb(0x64, 0x64, 0x64);
constexpr Colour group_line = rgb(0xDC, 0xDC, 0xDC);
constexpr Colour focus_dots = rgb(0, 0, 0);
constexpr Colour glyph = rgb(0x33, 0x33, 0x33);
constexpr Colour arrow = rgb(0x60, 0x60, 0x60);

// A button-like face in its state: its fill and its border.
struct Face {
    Colour fill;
    Colour border;
};

Face button_face(const ControlState& s, bool down) {
    if (!s.enabled) return {rgb(0xCC, 0xCC, 0xCC), rgb(0xBF, 0xBF, 0xBF)};
    if (down) return {rgb(0xCC, 0xE4, 0xF7), rgb(0x00, 0x54, 0x99)};
    if (s.hot) return {rgb(0xE5, 0xF1, 0xFB), rgb(0x00, 0x78, 0xD7)};
    if (s.focused) return {rgb(0xE1, 0xE1, 0xE1), rgb(0x00, 0x78, 0xD7)};
    return {rgb(0xE1, 0xE1, 0xE1), rgb(0xAD, 0xAD, 0xAD)};
}

Rect inset(const Rect& r, int by) {
    return {r.left + by, r.top + by, std::max(0, r.width - 2 * by), std::max(0, r.height - 2 * by)};
}

Colour background_of(const Control& c) {
    return c.looks.background ? *c.looks.background : ControlPainter::face;
}

int text_width(std::string_view text, const Font& font) {
    const Measurer measurer(font);
    const TextExtents extents = measurer.extents(text);
    return extents.ends.empty() ? 0 : extents.ends.back() + extents.overhang;
}

}  // namespace

void draw_caption(std::string_view text, const Rect& box, const Font& font,
                  const CaptionStyle& style, Colour colour) {
    if (text.empty() || box.width <= 0 || box.height <= 0) return;
    const std::string css = css_font(font);
    for (const CaptionRun& run : layout_caption(text, box, style, Measurer(font))) {
        js::text(run.text, run.x, run.baseline, css, run.white ? white : colour);
    }
}

bool ControlPainter::opaque(const Control& c) {
    return fills_its_place(c);
}

Colour ControlPainter::ink(const Control& c) const {
    return window_.enabled(c) ? c.text_colour() : grey_text;
}

void ControlPainter::paint(const Control& c, const Rect& r, double scale) const {
    switch (c.kind()) {
        case Kind::group_box:
            group_box(c, r);
            break;
        case Kind::label:
            label(c, r);
            break;
        case Kind::transparent_label:
            caption(c, r);
            break;
        case Kind::picture_box:
            picture_box(c, r, scale);
            break;
        case Kind::push_button:
            push_button(c, r);
            break;
        case Kind::check_box:
            check_box(c, r);
            break;
        case Kind::combo_box:
            combo_box(c, r);
            break;
        case Kind::timer:
            break;
    }
}

void ControlPainter::group_box(const Control& c, const Rect& r) const {
    js::fill(r, background_of(c));
    const Font& font = c.looks.font;
    const int line = line_height(font);
    // The frame's top edge lies half a caption line below the top.
    const int top = r.top + line / 2;
    js::frame({r.left, top, r.width, r.bottom() - top}, group_line);
    const std::string& text = c.caption_ref();
    if (text.empty()) return;
    const int width = std::min(text_width(text, font) + 2 * group_caption_gap,
                               r.width - 2 * group_caption_indent);
    const Rect box{r.left + group_caption_indent, r.top, width, line};
    js::fill(box, background_of(c));
    draw_caption(text, box, font, {HAlign::center, VAlign::center, false, false},
                 window_.enabled(c) ? text_black : grey_text);
}

void ControlPainter::label(const Control& c, const Rect& r) const {
    js::fill(r, background_of(c));
    if (c.looks.border) js::frame(r, window_frame);
    caption(c, c.looks.border ? inset(r, 1) : r);
}

void ControlPainter::caption(const Control& c, const Rect& box) const {
    const Looks& looks = c.looks;
    draw_caption(c.caption_ref(), box, looks.font,
                 {looks.h_align, looks.v_align, looks.wrap, looks.white_offset_copy}, ink(c));
}

void ControlPainter::picture_box(const Control& c, const Rect& r, double scale) const {
    js::fill(r, background_of(c));
    const Rect inside = c.looks.border ? inset(r, 1) : r;
    const Picture* picture = c.picture();
    if (picture && !picture->empty() && inside.width > 0 && inside.height > 0) {
        const Rect place =
            picture_place(c.looks.display, picture->width(), picture->height(), inside);
        // Scaled for the device's own pixels and drawn there one to one, so that a screen
        // of more dots per pixel shows the picture's detail rather than a stretched copy.
        const auto device = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
        const int left = device(place.left);
        const int top = device(place.top);
        const int width = device(place.right()) - left;
        const int height = device(place.bottom()) - top;
        if (const ScaledFrame* scaled =
                window_.scaled_pictures().frame(c, c.frame(), width, height)) {
            js::clip(inside);
            js::picture(scaled->pixels.data(), scaled->width, scaled->height, left, top);
            js::unclip();
        }
    }
    if (c.looks.border) js::frame(r, window_frame);
}

void ControlPainter::push_button(const Control& c, const Rect& r) const {
    const ControlState s = state_of(window_, c);
    const Face look = button_face(s, s.pressed);
    js::round_rect(r, 2, look.fill, look.border);
    const Rect content = inset(r, 3);
    draw_caption(s.text, content, c.looks.font, {HAlign::center, VAlign::center, false, false},
                 s.enabled ? text_black : grey_text);
    if (s.focus_cue) js::dotted(content, focus_dots);
}

void ControlPainter::check_box(const Control& c, const Rect& r) const {
    js::fill(r, background_of(c));
    const ControlState s = state_of(window_, c);
    const int top = r.top + (r.height - check_size) / 2;
    const Rect box{r.left, top, check_size, check_size};
    const Colour border = !s.enabled  ? rgb(0xBC, 0xBC, 0xBC)
                          : s.pressed ? rgb(0x00, 0x54, 0x99)
                          : s.hot     ? rgb(0x00, 0x78, 0xD7)
                                      : glyph;
    js::fill(box, s.pressed ? rgb(0xCC, 0xE4, 0xF7) : white);
    js::frame(box, border);
    if (s.checked) js::check_mark(box.left, box.top, check_size, s.enabled ? glyph : grey_text);

    const Rect text{r.left + check_size + check_gap, r.top,
                    std::max(0, r.width - check_size - check_gap), r.height};
    draw_caption(s.text, text, c.looks.font, {c.looks.h_align, VAlign::center, false, false},
                 ink(c));
    if (s.focus_cue && !s.text.empty()) {
        // Around the caption itself, as a check box shows its focus.
        const int width = std::min(text_width(s.text, c.looks.font), text.width);
        int left = text.left;
        if (c.looks.h_align == HAlign::center) left += (text.width - width) / 2;
        if (c.looks.h_align == HAlign::right) left = text.right() - width;
        const int height = line_height(c.looks.font);
        const int text_top = r.top + (r.height - height) / 2;
        js::dotted({left - 1, text_top - 1, width + 2, height + 2}, focus_dots);
    }
}

void ControlPainter::combo_box(const Control& c, const Rect& r) const {
    const ControlState s = state_of(window_, c);
    const Face look = button_face(s, s.open);
    js::fill(r, background_of(c));
    js::round_rect(r, 2, look.fill, look.border);
    js::chevron(r.right() - combo_button / 2 - 1, r.top + r.height / 2,
                s.enabled ? arrow : grey_text);
    const Rect text{r.left + combo_indent, r.top + 3,
                    std::max(0, r.width - combo_indent - combo_button - 2),
                    std::max(0, r.height - 6)};
    draw_caption(s.text, text, c.looks.font, {HAlign::left, VAlign::center, false, false}, ink(c));
    if (s.focus_cue) js::dotted(inset(text, -1), focus_dots);
}

}  // namespace ui::web
