// Caption layout and drawing.
#include "ui/win32/caption_painter.h"

#include <algorithm>

namespace ui::win32 {
namespace {

// Ideographs, kana and full-width forms break anywhere; Latin words only at spaces.
bool breaks_anywhere(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that stays at the end of the line before it.
bool closing(wchar_t c) {
    static constexpr std::wstring_view marks = L"，。、；：！？）》」』】〕…,.;:!?)]";
    return marks.find(c) != std::wstring_view::npos;
}

int text_width(HDC dc, std::wstring_view s) {
    SIZE size{};
    if (s.empty()) return 0;
    GetTextExtentPoint32W(dc, s.data(), static_cast<int>(s.size()), &size);
    return size.cx;
}

// The widths of a paragraph's parts, from one measurement of the whole: the end of each
// character, and the overhang a simulated bold or italic adds once to any measured
// text. Measuring every candidate line afresh would cost a measurement per character.
class Extents {
  public:
    Extents(HDC dc, const std::wstring& s) : ends_(s.size()) {
        SIZE total{};
        if (!s.empty() && GetTextExtentExPointW(dc, s.data(), static_cast<int>(s.size()), 0,
                                                nullptr, ends_.data(), &total)) {
            overhang_ = total.cx - ends_.back();
        }
    }
    // The width of the characters from `from` up to, not including, `to`.
    int width(std::size_t from, std::size_t to) const {
        if (to <= from) return 0;
        return ends_[to - 1] - (from > 0 ? ends_[from - 1] : 0) + overhang_;
    }

  private:
    std::vector<int> ends_;
    int overhang_ = 0;
};

// The pieces a line may break between: an ideograph with the closing marks after it, a
// run of other non-space characters, or a run of spaces.
std::vector<std::wstring> pieces_of(const std::wstring& paragraph) {
    std::vector<std::wstring> pieces;
    for (std::size_t i = 0; i < paragraph.size();) {
        std::size_t end = i + 1;
        const wchar_t c = paragraph[i];
        if (c == L' ') {
            while (end < paragraph.size() && paragraph[end] == L' ') ++end;
        } else if (!breaks_anywhere(c) || closing(c)) {
            while (end < paragraph.size() && paragraph[end] != L' ' &&
                   !breaks_anywhere(paragraph[end])) {
                ++end;
            }
        }
        while (end < paragraph.size() && closing(paragraph[end])) ++end;
        pieces.push_back(paragraph.substr(i, end - i));
        i = end;
    }
    return pieces;
}

}  // namespace

std::vector<std::wstring> caption_lines(HDC dc, const std::wstring& text, int width, bool wrap) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(L'\n', start);
        const std::wstring paragraph =
            text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!wrap || paragraph.empty()) {
            lines.push_back(paragraph);
        } else {
            const Extents extents(dc, paragraph);
            std::wstring line;
            std::size_t from = 0;  // where the line starts in the paragraph
            std::size_t at = 0;    // where the piece starts
            for (const std::wstring& piece : pieces_of(paragraph)) {
                const std::size_t after = at + piece.size();
                if (!line.empty() && extents.width(from, after) > width && piece.front() != L' ') {
                    lines.push_back(line);
                    line.clear();
                }
                if (line.empty()) {
                    if (piece.front() == L' ') {  // no line starts blank
                        at = after;
                        continue;
                    }
                    from = at;
                }
                line += piece;
                at = after;
            }
            lines.push_back(line);
        }
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

void draw_caption(HDC dc, const RECT& box, const std::wstring& text, const CaptionLooks& looks,
                  COLORREF colour) {
    const int box_width = box.right - box.left;
    const int box_height = box.bottom - box.top;
    if (text.empty() || box_width <= 0 || box_height <= 0) return;
    const HGDIOBJ old_font = SelectObject(dc, looks.font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);

    std::vector<std::wstring> lines = caption_lines(dc, text, box_width, looks.wrap);
    for (std::wstring& line : lines) {
        while (!line.empty() && line.back() == L' ') line.pop_back();
    }
    const int count = static_cast<int>(lines.size());
    const int cell = tm.tmHeight;
    const int spacing = tm.tmHeight + tm.tmExternalLeading;
    int advance = 0;
    if (count > 1) {
        const int em = tm.tmHeight - tm.tmInternalLeading;
        advance = std::clamp((box_height - cell) / (count - 1), std::min(em, spacing), spacing);
    }
    const int block = advance * (count - 1) + cell;
    int top = box.top;
    if (looks.v_align == VAlign::center) top += (box_height - block) / 2;
    if (looks.v_align == VAlign::bottom) top += box_height - block;

    // Where each line starts, measured once for both copies of an offset caption.
    std::vector<int> lefts;
    for (const std::wstring& line : lines) {
        const int width = text_width(dc, line);
        int x = box.left;
        if (looks.h_align == HAlign::center) x += (box_width - width) / 2;
        if (looks.h_align == HAlign::right) x += box_width - width;
        lefts.push_back(x);
    }
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const UINT old_align = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    auto draw_all = [&](COLORREF ink, int dx, int dy) {
        SetTextColor(dc, ink);
        int y = top;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].empty()) {
                ExtTextOutW(dc, lefts[i] + dx, y + dy, ETO_CLIPPED, &box, lines[i].data(),
                            static_cast<UINT>(lines[i].size()), nullptr);
            }
            y += advance;
        }
    };
    if (looks.white_offset_copy) {
        draw_all(RGB(255, 255, 255), 1, 1);
    }
    draw_all(colour, 0, 0);
    SetTextAlign(dc, old_align);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
}

}  // namespace ui::win32
