/*
 * Turns the model's list of draw commands into calls on the page's canvas. The execute method
 * walks the list in order and sends each command by its type either straight to a canvas call or
 * to the helpers for captions, control parts and pictures. Colours come from the fixed palette
 * below or from an ink's tone, and the window is consulted for its cache of scaled pictures. The
 * painter keeps no drawing state of its own between commands.
 */
#include "ui/web/control_painter.h"

#include <cmath>
#include <memory>

#include "ui/control_metrics.h"
#include "ui/web/fonts.h"
#include "ui/web/page_js.h"

namespace ui::web {
namespace {

using namespace ui::metrics;

constexpr Colour white = rgb(0xFF, 0xFF, 0xFF);
constexpr Colour grey_text = rgb(0x6D, 0x6D, 0x6D);
constexpr Colour group_line = rgb(0xDC, 0xDC, 0xDC);
constexpr Colour focus_dots = rgb(0, 0, 0);
constexpr Colour glyph = rgb(0x33, 0x33, 0x33);
constexpr Colour arrow = rgb(0x60, 0x60, 0x60);
constexpr Colour highlight = rgb(0x00, 0x78, 0xD7);

// A button-like face in its state: its fill and its border.
struct Face {
    Colour fill;
    Colour border;
};

// The tests run from the strongest state to the weakest, and the first that holds decides. A
// button both hot and focused gets the hot fill E5F1FB, and a disabled one stays grey even while
// down.
Face button_face(const ControlState& s, bool down) {
    if (!s.enabled) return {rgb(0xCC, 0xCC, 0xCC), rgb(0xBF, 0xBF, 0xBF)};
    if (down) return {rgb(0xCC, 0xE4, 0xF7), rgb(0x00, 0x54, 0x99)};
    if (s.hot) return {rgb(0xE5, 0xF1, 0xFB), rgb(0x00, 0x78, 0xD7)};
    if (s.focused) return {rgb(0xE1, 0xE1, 0xE1), rgb(0x00, 0x78, 0xD7)};
    return {rgb(0xE1, 0xE1, 0xE1), rgb(0xAD, 0xAD, 0xAD)};
}

}  // namespace

// The switch has no default, so the return after it serves a tone that matches no case and falls
// back on the ink's own colour.
Colour ControlPainter::colour_of(const Ink& ink) {
    switch (ink.tone) {
        case Tone::own:
            return ink.colour;
        case Tone::face:
            return face;
        case Tone::text:
            return rgb(0, 0, 0);
        case Tone::grey_text:
            return grey_text;
        case Tone::border:
        case Tone::list_frame:
            return rgb(0x64, 0x64, 0x64);
        case Tone::list_face:
        case Tone::highlight_text:
            return white;
    }
    return ink.colour;
}

// The function object is built at the first call and lives to the end of the program, so the
// returned reference may be kept.
const MeasurerFor& ControlPainter::measurer() {
    static const MeasurerFor measure = [](const Font& font) -> std::unique_ptr<TextMeasurer> {
        return std::make_unique<Measurer>(font);
    };
    return measure;
}

namespace {

void draw_caption(const Caption& caption) {
    if (caption.runs.empty()) return;
    const std::string css = css_font(caption.font);
    const Colour ink = ControlPainter::colour_of(caption.ink);
    // A run marked white ignores the caption's ink, so one caption can mix two colours.
    for (const CaptionRun& run : caption.runs) {
        js::text(run.text, run.x, run.baseline, css, run.white ? white : ink);
    }
}

}  // namespace

void ControlPainter::execute(const std::vector<DrawCommand>& commands, double scale) const {
    for (const DrawCommand& command : commands) {
        // The visitor picks the lambda for the command's type. Order matters: later commands paint
        // over earlier ones, and a ClipTo holds for what follows it until an Unclip.
        std::visit(Overloaded{
                       [](const Fill& f) { js::fill(f.rect, colour_of(f.ink)); },
                       [](const Outline& o) { js::frame(o.rect, colour_of(o.ink)); },
                       [](const Caption& c) { draw_caption(c); },
                       [this](const NativePart& p) { part(p); },
                       [this, scale](const PictureAt& p) { picture(p, scale); },
                       [](const FocusCue& f) { js::dotted(f.rect, focus_dots); },
                       [](const ClipTo& c) { js::clip(c.rect); },
                       [](const Unclip&) { js::unclip(); },
                   },
                   command);
    }
}

void ControlPainter::part(const NativePart& p) const {
    const ControlState& s = p.state;
    const Rect& r = p.rect;
    switch (p.part) {
        case Part::push_button: {
            const Face look = button_face(s, s.pressed);
            js::round_rect(r, 2, look.fill, look.border);
            break;
        }
        case Part::check_box: {
            // Disabled wins over pressed, and pressed over hot, as in button_face.
            const Colour border = !s.enabled  ? rgb(0xBC, 0xBC, 0xBC)
                                  : s.pressed ? rgb(0x00, 0x54, 0x99)
                                  : s.hot     ? rgb(0x00, 0x78, 0xD7)
                                              : glyph;
            js::fill(r, s.pressed ? rgb(0xCC, 0xE4, 0xF7) : white);
            js::frame(r, border);
            if (s.checked) js::check_mark(r.left, r.top, r.width, s.enabled ? glyph : grey_text);
            break;
        }
        case Part::combo_box: {
            const Face look = button_face(s, s.open);
            js::round_rect(r, 2, look.fill, look.border);
            // The chevron is centred in the button strip at the right edge: were combo_button 18
            // and the right edge 100, x would be 100 - 9 - 1 = 90.
            js::chevron(r.right() - combo_button / 2 - 1, r.top + r.height / 2,
                        s.enabled ? arrow : grey_text);
            break;
        }
        case Part::group_frame:
            js::frame(r, group_line);
            break;
        case Part::list_row:
            // A row that is not hot gets no fill, so what was painted beneath it stays.
            if (s.hot) js::fill(r, highlight);
            break;
    }
    // The label comes after the part's face, which would otherwise cover it.
    draw_caption(p.label);
}

void ControlPainter::picture(const PictureAt& p, double scale) const {
    // Scaled for the device's own pixels and drawn there one to one, so that a screen of
    // more dots per pixel shows the picture's detail rather than a stretched copy.
    const auto device = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    // The edges are rounded, not the size, so that neighbours meet without a gap or overlap. At
    // scale 1.5 a picture at 3 and 3 wide runs from 5 to 9, thus 4 device pixels, and one starting
    // at 6 begins at 9.
    const int left = device(p.place.left);
    const int top = device(p.place.top);
    const int width = device(p.place.right()) - left;
    const int height = device(p.place.bottom()) - top;
    const Control& c = *p.control;
    // A box without a picture, or a size rounded down to nothing, gives null, and the canvas and
    // its clip are left alone.
    if (const ScaledFrame* scaled = window_.scaled_pictures().frame(c, c.frame(), width, height)) {
        js::clip(p.clip);
        js::picture(scaled->pixels.data(), scaled->width, scaled->height, left, top);
        js::unclip();
    }
}

}  // namespace ui::web
