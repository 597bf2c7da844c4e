// The looks of each control kind.
#include "ui/win32/control_painter.h"

#include <vssym32.h>

#include <algorithm>
#include <cmath>

#include "ui/control_metrics.h"
#include "ui/paint_order.h"
#include "ui/picture_place.h"
#include "ui/win32/caption_painter.h"
#include "ui/win32/dib.h"
#include "ui/win32/utf16.h"

namespace ui::win32 {
namespace {

using namespace ui::metrics;

RECT inset(const RECT& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A single-line border one pixel wide, inside the rectangle.
void draw_border(HDC dc, const RECT& r, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

COLORREF background_of(const Control& c) {
    return c.looks.background ? static_cast<COLORREF>(*c.looks.background) : ControlPainter::face();
}

CaptionLooks looks_of(const Control& c, HFONT font) {
    return {font, c.looks.h_align, c.looks.v_align, c.looks.wrap, c.looks.white_offset_copy};
}

}  // namespace

ControlPainter::~ControlPainter() {
    close_themes();
}

bool ControlPainter::make_scratch(int width, int height) {
    if (scratch_ && width <= scratch_.width() && height <= scratch_.height()) return true;
    return scratch_.make(std::max(width, scratch_.width()), std::max(height, scratch_.height()));
}

COLORREF ControlPainter::face() {
    return GetSysColor(COLOR_BTNFACE);
}

void ControlPainter::draw_part(HTHEME theme, HDC dc, int part, int state, const RECT* r) const {
    if (scale_.identity()) {
        DrawThemeBackground(theme, dc, part, state, r, nullptr);
        return;
    }
    // Theme parts are bitmaps: drawn at the device's own pixels, untransformed, rather
    // than through the context's scaling.
    const RECT device{scale_.to_device(r->left), scale_.to_device(r->top),
                      scale_.to_device(r->right), scale_.to_device(r->bottom)};
    const int saved = SaveDC(dc);
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    DrawThemeBackground(theme, dc, part, state, &device, nullptr);
    RestoreDC(dc, saved);
}

void ControlPainter::close_themes() {
    if (button_theme_) CloseThemeData(button_theme_);
    if (combo_theme_) CloseThemeData(combo_theme_);
    button_theme_ = nullptr;
    combo_theme_ = nullptr;
}

void ControlPainter::open_themes(HWND hwnd) {
    close_themes();
    if (!IsThemeActive() || !IsAppThemed()) return;
    // Themes for the window's own scale where the system has them, so that their parts
    // come at the device's resolution; the system's scale otherwise.
    using ForDpi = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);
    static const auto for_dpi = [] {
        const HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
        return uxtheme ? reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
                             GetProcAddress(uxtheme, "OpenThemeDataForDpi")))
                       : nullptr;
    }();
    if (for_dpi) {
        theme_dpi_ = scale_.dpi;
        button_theme_ = for_dpi(hwnd, L"BUTTON", theme_dpi_);
        combo_theme_ = for_dpi(hwnd, L"COMBOBOX", theme_dpi_);
        if (button_theme_ && combo_theme_) return;
        close_themes();
    }
    theme_dpi_ = dpi_of(nullptr);
    button_theme_ = OpenThemeData(hwnd, L"BUTTON");
    combo_theme_ = OpenThemeData(hwnd, L"COMBOBOX");
}

void ControlPainter::paint(HDC dc, const Control& c, const RECT& r) {
    switch (c.kind()) {
        case Kind::group_box:
            group_box(dc, c, r);
            break;
        case Kind::label:
            label(dc, c, r);
            break;
        case Kind::transparent_label:
            transparent_label(dc, c, r);
            break;
        case Kind::picture_box:
            picture_box(dc, c, r);
            break;
        case Kind::push_button:
            push_button(dc, c, r);
            break;
        case Kind::check_box:
            check_box(dc, c, r);
            break;
        case Kind::combo_box:
            combo_box(dc, c, r);
            break;
        case Kind::timer:
            break;
    }
}

bool ControlPainter::opaque(const Control& c) {
    // The combo box too starts from a fill of its rectangle, themed or classic.
    return fills_its_place(c) || c.kind() == Kind::combo_box;
}

COLORREF ControlPainter::ink(const Control& c) const {
    return window_.enabled(c) ? static_cast<COLORREF>(c.text_colour())
                              : GetSysColor(COLOR_GRAYTEXT);
}

void ControlPainter::group_box(HDC dc, const Control& c, const RECT& r) {
    fill(dc, r, background_of(c));
    const HFONT font = fonts_.get(c.looks.font);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    // The etched frame's top edge lies half a caption line below the top.
    RECT frame = r;
    frame.top += tm.tmHeight / 2;
    if (button_theme_) {
        draw_part(button_theme_, dc, BP_GROUPBOX, window_.enabled(c) ? GBS_NORMAL : GBS_DISABLED,
                  &frame);
    } else {
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }
    const std::wstring caption = to_utf16(c.caption_ref(), true);
    if (caption.empty()) return;
    SIZE size{};
    SelectObject(dc, font);
    GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old);
    const int width = std::min(static_cast<int>(size.cx) + 2 * group_caption_gap,
                               static_cast<int>(r.right - r.left) - 2 * group_caption_indent);
    const RECT text_box{r.left + group_caption_indent, r.top, r.left + group_caption_indent + width,
                        r.top + tm.tmHeight};
    fill(dc, text_box, background_of(c));
    draw_caption(dc, text_box, caption, {font, HAlign::center, VAlign::center, false, false},
                 window_.enabled(c) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
}

void ControlPainter::label(HDC dc, const Control& c, const RECT& r) {
    fill(dc, r, background_of(c));
    RECT inside = r;
    if (c.looks.border) {
        draw_border(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        inside = inset(r, 1);
    }
    caption(dc, c, inside);
}

void ControlPainter::transparent_label(HDC dc, const Control& c, const RECT& r) {
    caption(dc, c, r);
}

void ControlPainter::caption(HDC dc, const Control& c, const RECT& box) {
    // An empty caption asks for no font: the verdict's face is looked up when it first
    // has something to say, not at start-up.
    if (c.caption_ref().empty()) return;
    draw_caption(dc, box, to_utf16(c.caption_ref(), true), looks_of(c, fonts_.get(c.looks.font)),
                 ink(c));
}

void ControlPainter::picture_box(HDC dc, const Control& c, const RECT& r) {
    fill(dc, r, background_of(c));
    const RECT inside = c.looks.border ? inset(r, 1) : r;
    const Picture* picture = c.picture();
    if (picture && !picture->empty() && inside.right > inside.left && inside.bottom > inside.top) {
        const Rect at = picture_place(
            c.looks.display, picture->width(), picture->height(),
            {inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top});
        const RECT place{at.left, at.top, at.right(), at.bottom()};
        // Scaled for the device's own pixels and drawn there, untransformed, so that a
        // screen of more dots per inch shows the picture's detail rather than a
        // stretched copy.
        const RECT device{scale_.to_device(place.left), scale_.to_device(place.top),
                          scale_.to_device(place.right), scale_.to_device(place.bottom)};
        const int width = device.right - device.left;
        const int height = device.bottom - device.top;
        const ScaledFrame* scaled = window_.scaled_pictures().frame(c, c.frame(), width, height);
        if (scaled && make_scratch(width, height)) {
            // The scratch surface's rows are its own width apart.
            for (int y = 0; y < height; ++y) {
                std::copy_n(scaled->pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width,
                            scratch_.bits() + static_cast<std::ptrdiff_t>(y) * scratch_.width());
            }
            GdiFlush();
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
            ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            // GDI's own alpha blend (MSIMG32's AlphaBlend only forwards to it): one system
            // library fewer to load at start-up.
            GdiAlphaBlend(dc, device.left, device.top, width, height, scratch_.dc(), 0, 0, width,
                          height, blend);
            RestoreDC(dc, saved);
        }
    }
    if (c.looks.border) draw_border(dc, r, GetSysColor(COLOR_WINDOWFRAME));
}

void ControlPainter::push_button(HDC dc, const Control& c, const RECT& r) {
    const ControlState s = state_of(window_, c);
    const bool enabled = s.enabled;
    const bool down = s.pressed;
    const HFONT font = fonts_.get(c.looks.font);
    const std::wstring caption = to_utf16(c.caption_ref(), true);
    RECT content = inset(r, 3);
    if (button_theme_) {
        const int state = !enabled ? PBS_DISABLED
                          : down   ? PBS_PRESSED
                          : s.hot  ? PBS_HOT
                                   : (s.focused ? PBS_DEFAULTED : PBS_NORMAL);
        if (IsThemeBackgroundPartiallyTransparent(button_theme_, BP_PUSHBUTTON, state)) {
            fill(dc, r, face());
        }
        draw_part(button_theme_, dc, BP_PUSHBUTTON, state, &r);
        GetThemeBackgroundContentRect(button_theme_, dc, BP_PUSHBUTTON, state, &r, &content);
        const HGDIOBJ old = SelectObject(dc, font);
        RECT text = content;
        DrawThemeText(button_theme_, dc, BP_PUSHBUTTON, state, caption.c_str(),
                      static_cast<int>(caption.size()),
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, 0, &text);
        SelectObject(dc, old);
    } else {
        RECT frame = r;
        DrawFrameControl(
            dc, &frame, DFC_BUTTON,
            DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
        RECT text = content;
        if (down) OffsetRect(&text, 1, 1);
        const CaptionLooks looks{font, HAlign::center, VAlign::center, false, false};
        if (enabled) {
            draw_caption(dc, text, caption, looks, GetSysColor(COLOR_BTNTEXT));
        } else {
            // The classic engraved look of a disabled caption.
            RECT light = text;
            OffsetRect(&light, 1, 1);
            draw_caption(dc, light, caption, looks, GetSysColor(COLOR_BTNHIGHLIGHT));
            draw_caption(dc, text, caption, looks, GetSysColor(COLOR_BTNSHADOW));
        }
    }
    if (s.focus_cue) {
        const RECT focus = inset(content, button_theme_ ? 0 : 1);
        DrawFocusRect(dc, &focus);
    }
}

void ControlPainter::check_box(HDC dc, const Control& c, const RECT& r) {
    fill(dc, r, background_of(c));
    const ControlState s = state_of(window_, c);
    const bool enabled = s.enabled;
    const bool down = s.pressed;
    int size = check_size;
    if (button_theme_) {
        SIZE part{};
        if (SUCCEEDED(GetThemePartSize(button_theme_, nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL,
                                       nullptr, TS_DRAW, &part))) {
            // The theme gives the size at its own scale; the model's pixels are at 96 dots
            // per inch, and the device context scales them.
            size = std::max(1, MulDiv(part.cx, standard_dpi, static_cast<int>(theme_dpi_)));
        }
    }
    const int top = r.top + (r.bottom - r.top - size) / 2;
    RECT box{r.left, top, r.left + size, top + size};
    if (button_theme_) {
        const int base = s.checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
        const int offset = !enabled ? 3 : down ? 2 : s.hot ? 1 : 0;
        draw_part(button_theme_, dc, BP_CHECKBOX, base + offset, &box);
    } else {
        DrawFrameControl(dc, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (s.checked ? DFCS_CHECKED : 0) |
                             (down ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    }
    const HFONT font = fonts_.get(c.looks.font);
    const RECT text{r.left + size + check_gap, r.top, r.right, r.bottom};
    const std::wstring caption = to_utf16(c.caption_ref(), true);
    draw_caption(dc, text, caption, {font, c.looks.h_align, VAlign::center, false, false}, ink(c));
    if (s.focus_cue && !caption.empty()) {
        // Around the caption itself, as a check box shows its focus.
        const HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &extent);
        SelectObject(dc, old);
        const int width = std::min<int>(extent.cx, text.right - text.left);
        int left = text.left;
        if (c.looks.h_align == HAlign::center) left += (text.right - text.left - width) / 2;
        if (c.looks.h_align == HAlign::right) left = text.right - width;
        const int text_top = r.top + (r.bottom - r.top - extent.cy) / 2;
        const RECT focus{left - 1, text_top - 1, left + width + 1, text_top + extent.cy + 1};
        DrawFocusRect(dc, &focus);
    }
}

void ControlPainter::combo_box(HDC dc, const Control& c, const RECT& r) {
    const ControlState s = state_of(window_, c);
    const bool enabled = s.enabled;
    const bool open = s.open;
    const bool focused = s.focused && !open;
    const int button = combo_button;
    RECT text{r.left + combo_indent, r.top + 3, r.right - button - 2, r.bottom - 3};
    COLORREF text_colour = ink(c);
    if (combo_theme_) {
        const int state = !enabled ? CBRO_DISABLED
                          : open   ? CBRO_PRESSED
                          : s.hot  ? CBRO_HOT
                                   : CBRO_NORMAL;
        fill(dc, r, background_of(c));
        draw_part(combo_theme_, dc, CP_READONLY, state, &r);
        const RECT arrow{r.right - button, r.top, r.right, r.bottom};
        const int arrow_state = !enabled ? CBXSR_DISABLED
                                : open   ? CBXSR_PRESSED
                                : s.hot  ? CBXSR_HOT
                                         : CBXSR_NORMAL;
        draw_part(combo_theme_, dc, CP_DROPDOWNBUTTONRIGHT, arrow_state, &arrow);
        if (s.focus_cue) {
            const RECT focus = inset(text, -1);
            DrawFocusRect(dc, &focus);
        }
    } else {
        // The classic sunken field with the drop-down button inside its right edge.
        RECT field = r;
        fill(dc, field, enabled ? background_of(c) : face());
        DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        RECT arrow{field.right - button, field.top, field.right, field.bottom};
        DrawFrameControl(dc, &arrow, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (open ? DFCS_PUSHED | DFCS_FLAT : 0) |
                             (enabled ? 0 : DFCS_INACTIVE));
        if (focused) {
            // A focused drop-down list shows its item selected.
            const RECT selected{field.left + 1, field.top + 1, arrow.left - 1, field.bottom - 1};
            fill(dc, selected, GetSysColor(COLOR_HIGHLIGHT));
            text_colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
            DrawFocusRect(dc, &selected);
        }
    }
    if (!s.text.empty()) {
        draw_caption(dc, text, to_utf16(s.text, true),
                     {fonts_.get(c.looks.font), HAlign::left, VAlign::center, false, false},
                     text_colour);
    }
}

}  // namespace ui::win32
