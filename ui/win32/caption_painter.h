// Draws a control's caption inside its rectangle with GDI: alignment, line breaks,
// wrapping from the top, and the white copy one pixel right and down that some captions
// carry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui::win32 {

struct CaptionLooks {
    HFONT font = nullptr;
    HAlign h_align = HAlign::center;
    VAlign v_align = VAlign::center;
    bool wrap = false;
    bool white_offset_copy = false;
};

// The lines `text` takes in `width` pixels with the font selected into `dc`: split at
// line breaks, and where `wrap` is set broken before a word or ideograph that would not
// fit. Closing punctuation never starts a line.
std::vector<std::wstring> caption_lines(HDC dc, const std::wstring& text, int width, bool wrap);

// A single line is centred by the font's cell. Several lines are spread to fill the box,
// never closer than one character height nor further apart than the font's line spacing.
void draw_caption(HDC dc, const RECT& box, const std::wstring& text, const CaptionLooks& looks,
                  COLORREF colour);

}  // namespace ui::win32
