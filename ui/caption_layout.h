// Caption layout for every backend alike: where a control's caption breaks into lines and
// where each line is drawn in its box. The backend measures text in the control's font;
// the layout decides the rest, so a caption wraps and sits the same on every system, and
// a backend only draws the strings it is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/geometry.h"

namespace ui {

// A font's vertical metrics in pixels, as the backend's toolkit reports them.
struct FontMetrics {
    int ascent = 0;        // from the top of the cell to the baseline
    int descent = 0;       // from the baseline to the bottom; ascent + descent is the cell
    int line_spacing = 0;  // baseline to baseline in the font's own setting: cell and leading
    int em = 0;            // the character height: the cell without its internal leading
};

// The widths of a run of text, from one measurement of the whole run.
struct TextExtents {
    // Where each code point of the run ends, from the run's start, one entry per code point.
    std::vector<int> ends;
    // What drawing adds once to any piece of the run, such as the overhang of a simulated
    // bold or italic: a piece from code point a to b is ends[b] - ends[a - 1] + overhang wide.
    int overhang = 0;
};

// Measures text in one font: what a backend gives the layout.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual FontMetrics metrics() const = 0;
    // `text` is valid UTF-8 without line breaks, measured as one run as it would be drawn.
    virtual TextExtents extents(std::string_view text) const = 0;
};

// How a caption sits in its box.
struct CaptionStyle {
    HAlign h_align = HAlign::center;
    VAlign v_align = VAlign::center;
    bool wrap = false;               // break lines to the box's width
    bool white_offset_copy = false;  // a white copy one pixel right and down, under the ink
};

// One line of a caption and its width, trailing spaces left out.
struct CaptionLine {
    std::string text;  // UTF-8
    int width = 0;
};

// One string to draw.
struct CaptionRun {
    std::string text;    // UTF-8, one line, never empty
    int x = 0;           // left edge of the text
    int baseline = 0;    // the baseline, not the top of the cell
    bool white = false;  // the white copy of an offset caption, not the ink

    friend bool operator==(const CaptionRun&, const CaptionRun&) = default;
};

// The lines of `text`: a line break (LF, CR LF or a lone CR) always ends one, and where
// `wrap` is set a line ends before a piece that would make it wider than `width`. A piece
// is an ideograph (which breaks anywhere) or a word (which breaks only at spaces), with the
// closing punctuation after it, which therefore never starts a line. A wrapped line never
// starts with spaces; a word wider than the box keeps a line of its own. Bytes that are not
// UTF-8 read as U+FFFD. Each paragraph is measured once.
std::vector<CaptionLine> caption_lines(std::string_view text, int width, bool wrap,
                                       const TextMeasurer& measurer);

// The strings to draw for `text` in `box`, in drawing order: for an offset caption every
// line's white copy first, one pixel right and down, then the ink. The lines form a block
// that lies at the top, the centre or the bottom of the box: one line is the font's cell;
// several are spread to fill the box, but their baselines are never closer than one
// character height nor further apart than the font's line spacing. Each line lies left,
// centred or right by its own width. Empty lines take their place and draw nothing.
std::vector<CaptionRun> layout_caption(std::string_view text, const Rect& box,
                                       const CaptionStyle& style, const TextMeasurer& measurer);

}  // namespace ui
