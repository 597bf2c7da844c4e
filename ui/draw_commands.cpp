// Each control kind as draw commands: the layout of its parts, once for every backend.
#include "ui/draw_commands.h"

#include <algorithm>
#include <cmath>

#include "ui/control_metrics.h"
#include "ui/list_layout.h"
#include "ui/paint_order.h"
#include "ui/picture_place.h"
#include "ui/window.h"

namespace ui {
namespace {

using namespace ui::metrics;

// A negative `by` grows the rectangle. Only the size stops at 0, the corner still moves: {10, 10,
// 4, 20} by 3 gives {13, 13, 0, 14}, which is empty.
Rect inset(const Rect& r, int by) {
    return {r.left + by, r.top + by, std::max(0, r.width - 2 * by), std::max(0, r.height - 2 * by)};
}

Ink background_of(const Control& c) {
    return c.looks.background ? own_ink(*c.looks.background) : Ink{Tone::face};
}

// Both the drawing and the hit test take their row height from here, so a click lands on the row
// that was painted.
int row_height_in(const Window& window, const TextMeasurer& measurer) {
    const FontMetrics m = measurer.metrics();
    return ListLayout::row_height(m.ascent + m.descent, window.list_touch_size());
}

// The result's index is also the item's index, which list_commands relies on. Only the width and
// height of `size` are read.
std::vector<Rect> rows_of(const Window& window, const Control& combo, const Rect& size,
                          const TextMeasurer& measurer) {
    std::vector<Rect> rows;
    const int height = row_height_in(window, measurer);
    for (int row = 0; row < static_cast<int>(combo.items().size()); ++row) {
        const Rect r = ListLayout::row_rect(row, size.width, height);
        // Stopping here needs row tops that grow with the index. A row that starts inside the list
        // is kept even when its end is cut off: with tops 0, 20, 40, 60 and a height of 50, three
        // rows stay.
        if (r.top >= size.height) break;
        rows.push_back(r);
    }
    return rows;
}

// One control's commands, with the measurer of its font made only when a caption needs it.
class Drawer {
  public:
    // Everything is held by reference, so a Drawer must not outlive its arguments; the callers use
    // it as a temporary for a single draw.
    Drawer(const Window& window, const Control& c, const MeasurerFor& measurer,
           std::vector<DrawCommand>& out)
        : window_(window), c_(c), measurer_for_(measurer), out_(out) {}

    void draw(const Rect& r) {
        switch (c_.kind()) {
            case Kind::group_box:
                group_box(r);
                break;
            case Kind::label:
                label(r);
                break;
            case Kind::transparent_label:
                // No Fill comes first, unlike for a label, so what lies beneath stays visible
                // around the text.
                caption_of_looks(r);
                break;
            case Kind::picture_box:
                picture_box(r);
                break;
            case Kind::push_button:
                push_button(r);
                break;
            case Kind::check_box:
                check_box(r);
                break;
            case Kind::combo_box:
                combo_box(r);
                break;
            case Kind::timer:
                break;
        }
    }

  private:
    const TextMeasurer& measurer() {
        // Made on first use and kept for this control's remaining measurements.
        if (!measurer_) measurer_ = measurer_for_(c_.looks.font);
        return *measurer_;
    }
    int line_height() {
        const FontMetrics m = measurer().metrics();
        return m.ascent + m.descent;
    }
    int text_width(std::string_view text) {
        const TextExtents e = measurer().extents(text);
        // Ends of {6, 13} with an overhang of 1 give a width of 14.
        return e.ends.empty() ? 0 : e.ends.back() + e.overhang;
    }
    Caption caption(std::string_view text, const Rect& box, const CaptionStyle& style, Ink ink) {
        Caption out{box, c_.looks.font, ink, {}};
        // With no text or no room the caption keeps its box, font and ink but has no runs, and the
        // measurer is not made.
        if (!text.empty() && box.width > 0 && box.height > 0) {
            out.runs = layout_caption(text, box, style, measurer());
        }
        return out;
    }
    // The caption's ink: the control's text colour, grey while it is disabled.
    Ink ink(bool enabled) const {
        return enabled ? own_ink(c_.text_colour()) : Ink{Tone::grey_text};
    }
    // A caption on a face of the platform's own: its text tone.
    static Ink face_ink(bool enabled) { return {enabled ? Tone::text : Tone::grey_text}; }
    void add(DrawCommand command) { out_.push_back(std::move(command)); }

    // The order matters: the face, the frame over it, a second fill that wipes the frame's line
    // behind the caption, then the caption. The measurer is made even without a caption, because
    // the frame's top depends on the line height.
    void group_box(const Rect& r) {
        add(Fill{r, background_of(c_)});
        const bool enabled = window_.enabled(c_);
        ControlState frame_state;
        frame_state.enabled = enabled;
        const int line = line_height();
        // The frame's top edge lies half a caption line below the top; the caption sits on
        // it in a box of the face, a gap either side of the text.
        const int top = r.top + line / 2;
        // The frame gives up at the top what it was moved down, so its bottom stays at the
        // control's. A box at 10, 100 high, with a line of 15 has its frame at 17, 93 high.
        add(NativePart{
            Part::group_frame, {r.left, top, r.width, r.bottom() - top}, frame_state, {}});
        const std::string& text = c_.caption_ref();
        if (text.empty()) return;
        // Centring the text in a box wider by two gaps leaves one gap on each side. A text of 40
        // takes 44, but in a group 50 wide it is held to 50 - 16 = 34; a group narrower than 16
        // gets 0 and so no runs.
        const int width =
            std::min(text_width(text) + 2 * group_caption_gap, r.width - 2 * group_caption_indent);
        const Rect box{r.left + group_caption_indent, r.top, std::max(0, width), line};
        add(Fill{box, background_of(c_)});
        add(caption(text, box, {HAlign::center, VAlign::center, false, false}, face_ink(enabled)));
    }

    void label(const Rect& r) {
        add(Fill{r, background_of(c_)});
        if (c_.looks.border) add(Outline{r, {Tone::border}});
        // With a border the caption is laid out one pixel further in, clear of the outline.
        caption_of_looks(c_.looks.border ? inset(r, 1) : r);
    }

    void caption_of_looks(const Rect& box) {
        const std::string& text = c_.caption_ref();
        // An empty caption asks for no font: a face is looked up when it first has
        // something to say.
        if (text.empty()) return;
        const Looks& looks = c_.looks;
        add(caption(text, box, {looks.h_align, looks.v_align, looks.wrap, looks.white_offset_copy},
                    ink(window_.enabled(c_))));
    }

    void picture_box(const Rect& r) {
        add(Fill{r, background_of(c_)});
        const Rect inside = c_.looks.border ? inset(r, 1) : r;
        const Picture* picture = c_.picture();
        // A missing or empty picture, or a box with no room inside its border, shows just the
        // background and border.
        if (picture && !picture->empty() && !inside.empty()) {
            // The command keeps a pointer to the control, not its pixels, so the control must
            // still exist when the command is executed.
            add(PictureAt{
                &c_, picture_place(c_.looks.display, picture->width(), picture->height(), inside),
                inside});
        }
        if (c_.looks.border) add(Outline{r, {Tone::border}});
    }

    void push_button(const Rect& r) {
        const ControlState s = state_of(window_, c_);
        // The caption's box and the focus cue share this rectangle.
        const Rect content = inset(r, 3);
        add(NativePart{Part::push_button, r, s,
                       caption(s.text, content, {HAlign::center, VAlign::center, false, false},
                               face_ink(s.enabled))});
        if (s.focus_cue) add(FocusCue{content});
    }

    void check_box(const Rect& r) {
        add(Fill{r, background_of(c_)});
        const ControlState s = state_of(window_, c_);
        // A height of 20 puts the 13-pixel square 3 below the top. The text starts 17 from the
        // left, past the square and its gap.
        const Rect square{r.left, r.top + (r.height - check_size) / 2, check_size, check_size};
        const Rect text{r.left + check_size + check_gap, r.top,
                        std::max(0, r.width - check_size - check_gap), r.height};
        add(NativePart{Part::check_box, square, s,
                       caption(s.text, text, {c_.looks.h_align, VAlign::center, false, false},
                               ink(s.enabled))});
        if (s.focus_cue && !s.text.empty()) {
            // Around the caption itself, as a check box shows its focus.
            const int width = std::min(text_width(s.text), text.width);
            // This repeats the caption's horizontal alignment so that the cue follows the text.
            // For a text area at 17, 100 wide, and a caption of 40, left is 17, centred is 47 and
            // right is 77.
            int left = text.left;
            if (c_.looks.h_align == HAlign::center) left += (text.width - width) / 2;
            if (c_.looks.h_align == HAlign::right) left = text.right() - width;
            const int height = line_height();
            const int text_top = r.top + (r.height - height) / 2;
            // One pixel larger than the caption on each side.
            add(FocusCue{{left - 1, text_top - 1, width + 2, height + 2}});
        }
    }

    void combo_box(const Rect& r) {
        const ControlState s = state_of(window_, c_);
        add(Fill{r, background_of(c_)});
        // The text keeps clear of the button and 2 pixels more: a combo box 100 wide has its text
        // from 4 to 81.
        const Rect text{r.left + combo_indent, r.top + 3,
                        std::max(0, r.width - combo_indent - combo_button - 2),
                        std::max(0, r.height - 6)};
        add(NativePart{
            Part::combo_box, r, s,
            caption(s.text, text, {HAlign::left, VAlign::center, false, false}, ink(s.enabled)),
            background_of(c_)});
        if (s.focus_cue) add(FocusCue{inset(text, -1)});
    }

    const Window& window_;
    const Control& c_;
    const MeasurerFor& measurer_for_;
    std::vector<DrawCommand>& out_;
    // Null until measurer() is first called.
    std::unique_ptr<TextMeasurer> measurer_;
};

}  // namespace

std::vector<DrawCommand> control_commands(const Window& window, const Control& c, const Rect& place,
                                          const MeasurerFor& measurer) {
    std::vector<DrawCommand> out;
    Drawer(window, c, measurer, out).draw(place);
    return out;
}

std::vector<DrawCommand> draw_commands(const Window& window, const Rect& dirty,
                                       const MeasurerFor& measurer) {
    std::vector<DrawCommand> out;
    // fills_its_place is handed over for paint_order to ask about controls; the areas it returns
    // as bare get the default face.
    const PaintOrder order = paint_order(window, dirty, &fills_its_place);
    for (const Rect& bare : order.bare) out.push_back(Fill{bare, {Tone::face}});
    for (const PaintStep& step : order.steps) {
        out.push_back(ClipTo{step.clip});
        // The layout uses the control's whole place and only the clip follows the dirty area, so a
        // partial repaint puts the parts where a full one does.
        Drawer(window, *step.control, measurer, out).draw(step.place);
        out.push_back(Unclip{});
    }
    return out;
}

int list_row_height(const Window& window, const Control& combo, const MeasurerFor& measurer) {
    // The temporary measurer lives until the end of this statement, long enough for the call.
    return row_height_in(window, *measurer(combo.looks.font));
}

Rect list_place(const Window& window, const Control& combo, const Rect& control,
                const Rect& work_area, double scale, const MeasurerFor& measurer) {
    const auto at_scale = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    // The row is rounded to whole screen pixels before the total is worked out from it: 15 at a
    // scale of 1.5 becomes 23. `control` and `work_area` are already in screen pixels and are not
    // scaled.
    const int row = at_scale(list_row_height(window, combo, measurer));
    const int total = ListLayout::total_for(at_scale(ListLayout::total_height), control.height,
                                            static_cast<int>(combo.items().size()), row);
    return ListLayout::place(control, row, work_area, total);
}

int list_row_at(const Window& window, const Control& combo, Point p, const Rect& size,
                const MeasurerFor& measurer) {
    // The row height is not scaled here, so `p` and `size` must be in the model's pixels, unlike
    // the rectangle list_place returns.
    return ListLayout::row_at(p, size, list_row_height(window, combo, measurer),
                              static_cast<int>(combo.items().size()));
}

std::vector<Rect> list_rows(const Window& window, const Control& combo, const Rect& size,
                            const MeasurerFor& measurer) {
    return rows_of(window, combo, size, *measurer(combo.looks.font));
}

std::vector<DrawCommand> list_commands(const Window& window, const Control& combo, const Rect& size,
                                       const MeasurerFor& measurer) {
    std::vector<DrawCommand> out;
    const Rect all{0, 0, size.width, size.height};
    const Ink face =
        combo.looks.background ? own_ink(*combo.looks.background) : Ink{Tone::list_face};
    out.push_back(Fill{all, face});
    // One measurer serves the row heights and all the items' captions.
    const std::unique_ptr<TextMeasurer> m = measurer(combo.looks.font);
    const std::vector<Rect> rows = rows_of(window, combo, all, *m);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Rect& r = rows[row];
        // Built by hand because state_of describes the closed combo box and its current item,
        // while a row needs its own item and highlight.
        ControlState s;
        s.enabled = window.enabled(combo);
        s.hot = static_cast<int>(row) == window.list_highlight();
        s.text = combo.items()[row];
        const Rect text{r.left + ListLayout::text_indent, r.top,
                        std::max(0, r.width - 2 * ListLayout::text_indent), r.height};
        Caption label{text,
                      combo.looks.font,
                      s.hot ? Ink{Tone::highlight_text} : own_ink(combo.text_colour()),
                      {}};
        // An empty item still gets its NativePart below, so its highlight can show.
        if (!s.text.empty()) {
            label.runs =
                layout_caption(s.text, text, {HAlign::left, VAlign::center, false, false}, *m);
        }
        // Keeps an item that is too long or too tall inside its own row.
        out.push_back(ClipTo{r});
        out.push_back(NativePart{Part::list_row, r, s, std::move(label), face});
        out.push_back(Unclip{});
    }
    // Comes last because the rows are drawn over the list's face and would otherwise cover the
    // frame.
    out.push_back(Outline{all, {Tone::list_frame}});
    return out;
}

}  // namespace ui
