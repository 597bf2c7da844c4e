// What to draw, decided once for every backend: the window's state and a dirty area become
// a list of draw commands in paint order, and a backend only executes them. Every
// rectangle, caption position and state is worked out here; a backend chooses only how a
// colour tone and a native part look on its platform (its theme, its style, its own flat
// look).
#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "ui/caption_layout.h"
#include "ui/control.h"
#include "ui/control_state.h"
#include "ui/geometry.h"

namespace ui {

class Window;

// The colours a backend takes from its platform, and the control's own.
enum class Tone {
    own,             // the colour the ink carries
    face,            // the window's and the controls' default face
    text,            // text on a face: a group box's or a button's caption
    grey_text,       // the text of a disabled control
    border,          // a label's or a picture box's one-pixel border
    list_face,       // an open list's background
    highlight_text,  // the text of the open list's highlighted row
    list_frame,      // the open list's frame
};

struct Ink {
    Tone tone = Tone::own;
    Colour colour = 0;  // with Tone::own only

    friend bool operator==(const Ink&, const Ink&) = default;
};

inline constexpr Ink own_ink(Colour c) {
    return {Tone::own, c};
}

// The native parts a backend draws in its platform's look.
enum class Part {
    push_button,  // the button's face and border
    check_box,    // the square, with its mark when checked
    combo_box,    // the field and its drop-down button
    group_frame,  // the frame line around a group's controls
    list_row,     // the highlight of the open list's row under the pointer or the keys
};

// A caption's laid-out strings in a face and an ink.
struct Caption {
    Rect box;  // the box it was laid out in
    Font font;
    Ink ink;
    std::vector<CaptionRun> runs;

    friend bool operator==(const Caption&, const Caption&) = default;
};

struct Fill {
    Rect rect;
    Ink ink;
    friend bool operator==(const Fill&, const Fill&) = default;
};
// A line one pixel wide inside the rectangle.
struct Outline {
    Rect rect;
    Ink ink;
    friend bool operator==(const Outline&, const Outline&) = default;
};
// A native part in a state, with the caption it carries (push button, check box, combo box
// and list row; none for the group frame). A backend may draw the caption in its
// platform's look of that state, but where the commands place it.
struct NativePart {
    Part part = Part::push_button;
    Rect rect;
    ControlState state;
    Caption label;
    // The control's own background, which the combo box's field takes where its look has
    // one.
    Ink background{Tone::face};
    friend bool operator==(const NativePart&, const NativePart&) = default;
};
// A picture box's current frame at `place`, scaled there for the device, drawn inside
// `clip`.
struct PictureAt {
    const Control* control = nullptr;
    Rect place;
    Rect clip;
    friend bool operator==(const PictureAt&, const PictureAt&) = default;
};
// The dotted focus frame.
struct FocusCue {
    Rect rect;
    friend bool operator==(const FocusCue&, const FocusCue&) = default;
};
// The commands up to the next Unclip draw only inside this rectangle (and inside any clip
// around them).
struct ClipTo {
    Rect rect;
    friend bool operator==(const ClipTo&, const ClipTo&) = default;
};
struct Unclip {
    friend bool operator==(const Unclip&, const Unclip&) = default;
};

using DrawCommand =
    std::variant<Fill, Outline, Caption, NativePart, PictureAt, FocusCue, ClipTo, Unclip>;

// Lambdas for std::visit over a command, one for each kind.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

// A measurer of text in a font: what a backend gives for laying captions out.
using MeasurerFor = std::function<std::unique_ptr<TextMeasurer>(const Font&)>;

// The commands that draw `dirty` (client pixels) as the window is now: the bare face first,
// then every control that shows there, bottom-up, each inside its ClipTo ... Unclip.
std::vector<DrawCommand> draw_commands(const Window& window, const Rect& dirty,
                                       const MeasurerFor& measurer);

// The commands of one control at `place`, in its current state.
std::vector<DrawCommand> control_commands(const Window& window, const Control& c, const Rect& place,
                                          const MeasurerFor& measurer);

// The height of a row of `combo`'s open list: its font's line, or a fingertip where a
// finger opened it.
int list_row_height(const Window& window, const Control& combo, const MeasurerFor& measurer);

// Where `combo`'s open list goes on a screen whose pixels are `scale` of the model's:
// under `control` (the combo box's rectangle there) or above it where `work_area` ends too
// soon below, as tall as ListLayout::total_height at that scale, or taller where its rows
// need more.
Rect list_place(const Window& window, const Control& combo, const Rect& control,
                const Rect& work_area, double scale, const MeasurerFor& measurer);

// The row of `combo`'s open list under `p` (the list's own coordinates) when the list is
// `size`; -1 for none.
int list_row_at(const Window& window, const Control& combo, Point p, const Rect& size,
                const MeasurerFor& measurer);

// The rows of `combo`'s open list of `size` (its own coordinates), one for each item that
// shows, top to bottom.
std::vector<Rect> list_rows(const Window& window, const Control& combo, const Rect& size,
                            const MeasurerFor& measurer);

// The commands that draw `combo`'s open list, `size` (its own coordinates from 0, 0) as it
// lies on the screen: its face, the highlighted row, each row's item, the frame.
std::vector<DrawCommand> list_commands(const Window& window, const Control& combo, const Rect& size,
                                       const MeasurerFor& measurer);

}  // namespace ui
