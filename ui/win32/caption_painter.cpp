// Captions on the Win32 backend: the model lays them out, GDI measures and draws the
// strings.
#include "ui/win32/caption_painter.h"

#include <vector>

#include "ui/win32/utf16.h"

namespace ui::win32 {

// Reads whatever font is selected in the context at the moment of the call, so the caller must
// select it first, as FontMeasurer does. A failed call leaves the zeroed structure and so gives
// zero for every metric.
FontMetrics CaptionMeasurer::metrics() const {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    // The third value is the distance from one line to the next, the fourth the character height
    // without internal leading: a height of 16 with internal leading 3 and external leading 1
    // gives 17 and 13.
    return {tm.tmAscent, tm.tmDescent, tm.tmHeight + tm.tmExternalLeading,
            tm.tmHeight - tm.tmInternalLeading};
}

TextExtents CaptionMeasurer::extents(std::string_view text) const {
    TextExtents extents;
    const std::wstring wide = to_utf16(text);
    if (wide.empty()) return extents;
    // One entry per UTF-16 unit, each the distance from the start of the run to that unit's end.
    // The width limit of 0 below is ignored because no fit count is asked for.
    std::vector<int> unit_ends(wide.size());
    SIZE total{};
    if (!GetTextExtentExPointW(dc_, wide.data(), static_cast<int>(wide.size()), 0, nullptr,
                               unit_ends.data(), &total)) {
        return extents;
    }
    // Ends of 7, 14 and 21 with a total of 22 give an overhang of 1.
    extents.overhang = total.cx - unit_ends.back();
    extents.ends.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // A surrogate pair is one code point: it ends after its second half.
        if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1])) {
            // Skipping the first half keeps one end per code point: a letter followed by a
            // surrogate pair is three units but yields two ends.
            continue;
        }
        extents.ends.push_back(unit_ends[i]);
    }
    return extents;
}

void draw_runs(HDC dc, HFONT font, const std::vector<CaptionRun>& runs, const RECT& box,
               COLORREF colour) {
    if (runs.empty()) return;
    const HGDIOBJ old_font = SelectObject(dc, font);
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    // With baseline alignment the y given to ExtTextOutW is the run's baseline, not its top. The
    // caller's alignment, background mode and font are put back at the end.
    const UINT old_align = SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    for (const CaptionRun& run : runs) {
        SetTextColor(dc, run.white ? RGB(255, 255, 255) : colour);
        const std::wstring line = to_utf16(run.text);
        ExtTextOutW(dc, run.x, run.baseline, ETO_CLIPPED, &box, line.data(),
                    static_cast<UINT>(line.size()), nullptr);
    }
    SetTextAlign(dc, old_align);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
}

FontMeasurer::FontMeasurer(HDC dc, HFONT font) : dc_(dc), font_(font) {}

FontMetrics FontMeasurer::metrics() const {
    const HGDIOBJ old = SelectObject(dc_, font_);
    const FontMetrics m = CaptionMeasurer(dc_).metrics();
    SelectObject(dc_, old);
    return m;
}

TextExtents FontMeasurer::extents(std::string_view text) const {
    const HGDIOBJ old = SelectObject(dc_, font_);
    TextExtents e = CaptionMeasurer(dc_).extents(text);
    SelectObject(dc_, old);
    return e;
}

}  // namespace ui::win32
