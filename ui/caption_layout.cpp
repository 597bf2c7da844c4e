// Line breaking over code points and placement by the font's cell.
#include "ui/caption_layout.h"

#include <algorithm>
#include <cstddef>

namespace ui {
namespace {

constexpr char32_t replacement = 0xFFFD;

// The code points of UTF-8 text. A byte that does not begin a valid sequence, and a
// sequence cut short, read as one U+FFFD each: overlong forms, surrogates and values
// above U+10FFFF never decode.
std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i++]);
        if (lead < 0x80) {
            out += char32_t{lead};
            continue;
        }
        int follow = 0;
        char32_t c = 0;
        unsigned char low = 0x80;  // the range of the first continuation byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
            c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            c = lead & 0x0Fu;
            if (lead == 0xE0) low = 0xA0;   // no overlong form
            if (lead == 0xED) high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            c = lead & 0x07u;
            if (lead == 0xF0) low = 0x90;   // no overlong form
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            out += replacement;
            continue;
        }
        bool whole = true;
        for (int k = 0; k < follow; ++k) {
            if (i >= s.size()) {
                whole = false;
                break;
            }
            const auto next = static_cast<unsigned char>(s[i]);
            if (next < low || next > high) {
                whole = false;
                break;
            }
            c = (c << 6) | (next & 0x3Fu);
            low = 0x80;
            high = 0xBF;
            ++i;
        }
        out += whole ? c : replacement;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    const auto byte = [&](char32_t b) { out += static_cast<char>(static_cast<unsigned char>(b)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

std::string encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (const char32_t c : s) append_utf8(out, c);
    return out;
}

// Ideographs, kana, CJK symbols and full-width forms, which a line may break before.
bool breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that stays at the end of the line before it.
bool closing(char32_t c) {
    static constexpr std::u32string_view marks = U"，。、；：！？）》」』】〕…,.;:!?)]";
    return marks.find(c) != std::u32string_view::npos;
}

bool is_space(char32_t c) {
    return c == U' ';
}

// Where the piece that starts at `i` ends: an ideograph with the closing marks after it,
// a run of other non-space characters with those after it, or a run of spaces.
std::size_t piece_end(std::u32string_view p, std::size_t i) {
    std::size_t end = i + 1;
    const char32_t c = p[i];
    if (is_space(c)) {
        while (end < p.size() && is_space(p[end])) ++end;
    } else if (!breaks_anywhere(c) || closing(c)) {
        while (end < p.size() && !is_space(p[end]) && !breaks_anywhere(p[end])) ++end;
    }
    while (end < p.size() && closing(p[end])) ++end;
    return end;
}

std::size_t without_trailing_spaces(std::u32string_view p, std::size_t from, std::size_t to) {
    while (to > from && is_space(p[to - 1])) --to;
    return to;
}

// The widths of the parts of one paragraph, from one measurement of it.
class ParagraphWidths {
  public:
    ParagraphWidths(std::u32string_view p, const TextMeasurer& measurer)
        : extents_(measurer.extents(encode(p))) {
        // A measurer that answers for fewer or more code points than asked: the missing
        // ones take no room.
        extents_.ends.resize(p.size(), extents_.ends.empty() ? 0 : extents_.ends.back());
    }
    // The width of the code points from `from` up to, not including, `to`.
    int width(std::size_t from, std::size_t to) const {
        if (to <= from) return 0;
        const int start = from > 0 ? extents_.ends[from - 1] : 0;
        return extents_.ends[to - 1] - start + extents_.overhang;
    }

  private:
    TextExtents extents_;
};

void add_paragraph(std::vector<CaptionLine>& lines, std::u32string_view paragraph, int width,
                   bool wrap, const TextMeasurer& measurer) {
    // Trailing spaces never show and never break a line: they are not measured.
    const std::u32string_view p =
        paragraph.substr(0, without_trailing_spaces(paragraph, 0, paragraph.size()));
    if (p.empty()) {
        lines.push_back({});
        return;
    }
    const ParagraphWidths widths(p, measurer);
    const auto add_line = [&](std::size_t from, std::size_t to) {
        to = without_trailing_spaces(p, from, to);
        lines.push_back({encode(p.substr(from, to - from)), widths.width(from, to)});
    };
    if (!wrap) {
        add_line(0, p.size());
        return;
    }
    std::size_t from = 0;  // where the open line starts
    std::size_t to = 0;    // where it ends so far
    bool open = false;
    for (std::size_t at = 0; at < p.size();) {
        const std::size_t after = piece_end(p, at);
        const bool blank = is_space(p[at]);
        // Spaces never move to the next line: they end the line they follow.
        if (open && !blank && widths.width(from, after) > width) {
            add_line(from, to);
            open = false;
        }
        if (!open) {
            std::size_t start = at;
            while (start < after && is_space(p[start])) ++start;  // no line starts blank
            if (start == after) {
                at = after;
                continue;
            }
            from = start;
            open = true;
        }
        to = after;
        at = after;
    }
    add_line(from, to);
}

}  // namespace

std::vector<CaptionLine> caption_lines(std::string_view text, int width, bool wrap,
                                       const TextMeasurer& measurer) {
    const std::u32string all = decode(text);
    const std::u32string_view s = all;
    std::vector<CaptionLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find_first_of(U"\r\n", start);
        add_paragraph(lines, s.substr(start, end == s.npos ? s.npos : end - start), width, wrap,
                      measurer);
        if (end == s.npos) break;
        start = end + 1;
        if (s[end] == U'\r' && start < s.size() && s[start] == U'\n') ++start;
    }
    return lines;
}

std::vector<CaptionRun> layout_caption(std::string_view text, const Rect& box,
                                       const CaptionStyle& style, const TextMeasurer& measurer) {
    if (text.empty() || box.empty()) return {};
    const std::vector<CaptionLine> lines = caption_lines(text, box.width, style.wrap, measurer);
    const FontMetrics m = measurer.metrics();

    const int count = static_cast<int>(lines.size());
    const int cell = m.ascent + m.descent;
    int advance = 0;
    if (count > 1) {
        advance = std::clamp((box.height - cell) / (count - 1), std::min(m.em, m.line_spacing),
                             m.line_spacing);
    }
    const int block = advance * (count - 1) + cell;
    int top = box.top;
    if (style.v_align == VAlign::center) top += (box.height - block) / 2;
    if (style.v_align == VAlign::bottom) top += box.height - block;

    std::vector<CaptionRun> ink;
    int baseline = top + m.ascent;
    for (const CaptionLine& line : lines) {
        if (!line.text.empty()) {
            int x = box.left;
            if (style.h_align == HAlign::center) x += (box.width - line.width) / 2;
            if (style.h_align == HAlign::right) x += box.width - line.width;
            ink.push_back({line.text, x, baseline, false});
        }
        baseline += advance;
    }
    if (!style.white_offset_copy) return ink;

    std::vector<CaptionRun> runs;
    runs.reserve(2 * ink.size());
    for (const CaptionRun& run : ink) runs.push_back({run.text, run.x + 1, run.baseline + 1, true});
    runs.insert(runs.end(), ink.begin(), ink.end());
    return runs;
}

}  // namespace ui
