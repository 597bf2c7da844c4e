// The model's draw commands in GDI and the visual styles.
#include "ui/win32/control_painter.h"

#include <vssym32.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/control_metrics.h"
#include "ui/win32/caption_painter.h"

namespace ui::win32 {
namespace {

RECT to_rect(const Rect& r) {
    return {r.left, r.top, r.right(), r.bottom()};
}

// Recolours the stock DC brush instead of creating one, so there is no brush to delete. The brush
// colour stays changed in the context, which is why each user of it sets the colour first.
void fill(HDC dc, const RECT& r, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A single-line border one pixel wide, inside the rectangle.
void draw_border(HDC dc, const RECT& r, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

ControlPainter::ControlPainter(const Window& window, Fonts& fonts)
    : window_(window), fonts_(fonts) {
    // The lambda reads the measuring context when it is called, not when it is made here, so
    // measurers made after the canvas replaces its back buffer use the new context. It captures
    // this painter and must not outlive it.
    measurer_ = [this](const Font& font) -> std::unique_ptr<TextMeasurer> {
        return std::make_unique<FontMeasurer>(measuring_dc_, fonts_.get(font));
    };
}

ControlPainter::~ControlPainter() {
    close_themes();
}

// Gives a surface at least as large as asked, growing each side separately and never shrinking:
// 100 by 20 followed by a request for 40 by 60 makes 100 by 60. It can therefore be wider than the
// picture in it, and callers must step rows by its own width.
bool ControlPainter::make_scratch(int width, int height) {
    if (scratch_ && width <= scratch_.width() && height <= scratch_.height()) return true;
    return scratch_.make(std::max(width, scratch_.width()), std::max(height, scratch_.height()));
}

COLORREF ControlPainter::face() {
    return GetSysColor(COLOR_BTNFACE);
}

// Apart from a tone of its own, an ink is looked up in the system colours at each call and nothing
// is cached, so a change of system colours needs only a repaint.
COLORREF ControlPainter::colour_of(const Ink& ink) {
    switch (ink.tone) {
        case Tone::own:
            return static_cast<COLORREF>(ink.colour);
        case Tone::face:
            return face();
        case Tone::text:
            return GetSysColor(COLOR_WINDOWTEXT);
        case Tone::grey_text:
            return GetSysColor(COLOR_GRAYTEXT);
        case Tone::border:
        case Tone::list_frame:
            return GetSysColor(COLOR_WINDOWFRAME);
        case Tone::list_face:
            return GetSysColor(COLOR_WINDOW);
        case Tone::highlight_text:
            return GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    return static_cast<COLORREF>(ink.colour);
}

// Takes the rectangle in model pixels. At a factor of 1.5, a left edge of 10 and a right edge of
// 30 become 15 and 45 on the device.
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
    // The clip region is held in device units, so a clip set earlier still holds after the
    // transform is reset.
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    DrawThemeBackground(theme, dc, part, state, &device, nullptr);
    RestoreDC(dc, saved);
}

// The null handles matter beyond avoiding a second close: part() chooses between themed and
// classic drawing by testing them.
void ControlPainter::close_themes() {
    if (button_theme_) CloseThemeData(button_theme_);
    if (combo_theme_) CloseThemeData(combo_theme_);
    button_theme_ = nullptr;
    combo_theme_ = nullptr;
}

// Relies on scale_ being current, so after a change of dpi set_scale() must come first. When
// theming is off it returns with both handles null, and controls are drawn in the classic look.
void ControlPainter::open_themes(HWND hwnd) {
    close_themes();
    if (!IsThemeActive() || !IsAppThemed()) return;
    // Themes for the window's own scale where the system has them, so that their parts
    // come at the device's resolution; the system's scale otherwise.
    using ForDpi = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);
    // Looked up once per process, at run time, because a system without this export could not
    // start a program that linked to it directly.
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
        // Both themes must come from the same call, so that theme_dpi_ describes both. If only one
        // opened, it is closed and both are opened again at the system's scale.
        if (button_theme_ && combo_theme_) return;
        close_themes();
    }
    theme_dpi_ = dpi_of(nullptr);
    button_theme_ = OpenThemeData(hwnd, L"BUTTON");
    combo_theme_ = OpenThemeData(hwnd, L"COMBOBOX");
}

// Runs the commands strictly in order, later ones painting over earlier ones. Clips nest through
// the context's save stack, so each ClipTo needs its Unclip later in the same list.
void ControlPainter::execute(HDC dc, const std::vector<DrawCommand>& commands) {
    for (const DrawCommand& command : commands) {
        std::visit(
            Overloaded{
                [&](const Fill& f) { fill(dc, to_rect(f.rect), colour_of(f.ink)); },
                [&](const Outline& o) { draw_border(dc, to_rect(o.rect), colour_of(o.ink)); },
                [&](const Caption& c) { caption(dc, c, colour_of(c.ink)); },
                [&](const NativePart& n) { part(dc, n); },
                [&](const PictureAt& at) { picture(dc, at); },
                [&](const FocusCue& f) {
                    const RECT r = to_rect(f.rect);
                    DrawFocusRect(dc, &r);
                },
                [&](const ClipTo& c) {
                    // Saves the state that the matching Unclip pops. The intersection means a
                    // nested clip can only narrow the outer one. Drawing helpers that save the
                    // context must restore it themselves, or Unclip's -1 would pop their state
                    // instead of this one.
                    SaveDC(dc);
                    IntersectClipRect(dc, c.rect.left, c.rect.top, c.rect.right(), c.rect.bottom());
                },
                [&](const Unclip&) { RestoreDC(dc, -1); },
            },
            command);
    }
}

// The offset moves the runs and the box that cuts them together, so a shifted caption is not
// clipped at its old edge. The colour is passed in because the classic look overrides the label's
// ink.
void ControlPainter::caption(HDC dc, const Caption& c, COLORREF colour, int dx, int dy) {
    if (c.runs.empty()) return;
    if (dx == 0 && dy == 0) {
        draw_runs(dc, fonts_.get(c.font), c.runs, to_rect(c.box), colour);
        return;
    }
    std::vector<CaptionRun> moved = c.runs;
    for (CaptionRun& run : moved) {
        run.x += dx;
        run.baseline += dy;
    }
    draw_runs(dc, fonts_.get(c.font), moved, to_rect(c.box.translated({dx, dy})), colour);
}

void ControlPainter::part(HDC dc, const NativePart& n) {
    // Tested for each kind of theme separately: a combo box needs the combo theme, the other
    // themed parts the button theme.
    const bool themed =
        n.part == Part::combo_box ? combo_theme_ != nullptr : button_theme_ != nullptr;
    // List rows look the same with or without themes, so they are handled before the choice. Only
    // a hot row paints a background; any other leaves what is already there.
    if (n.part == Part::list_row) {
        if (n.state.hot) {
            const RECT r = to_rect(n.rect);
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        caption(dc, n.label, colour_of(n.label.ink));
    } else if (themed) {
        themed_part(dc, n);
    } else {
        classic_part(dc, n);
    }
}

void ControlPainter::themed_part(HDC dc, const NativePart& n) {
    const ControlState& s = n.state;
    const RECT r = to_rect(n.rect);
    switch (n.part) {
        case Part::push_button: {
            // The order of the tests is the precedence: disabled wins over pressed, pressed over
            // hot, and hot over focused, so a focused button under the pointer is drawn hot.
            const int state = !s.enabled  ? PBS_DISABLED
                              : s.pressed ? PBS_PRESSED
                              : s.hot     ? PBS_HOT
                                          : (s.focused ? PBS_DEFAULTED : PBS_NORMAL);
            // Where the theme's button lets its background through, as at rounded corners, the
            // face colour must be down first or older pixels would show.
            if (IsThemeBackgroundPartiallyTransparent(button_theme_, BP_PUSHBUTTON, state)) {
                fill(dc, r, face());
            }
            draw_part(button_theme_, dc, BP_PUSHBUTTON, state, &r);
            break;
        }
        case Part::check_box: {
            const int base = s.checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
            // Relies on the theme's states running normal, hot, pressed, disabled within each
            // group. A pressed, checked box is CBS_CHECKEDNORMAL (5) plus 2, which is
            // CBS_CHECKEDPRESSED (7).
            const int offset = !s.enabled ? 3 : s.pressed ? 2 : s.hot ? 1 : 0;
            draw_part(button_theme_, dc, BP_CHECKBOX, base + offset, &r);
            break;
        }
        case Part::combo_box: {
            const int state = !s.enabled ? CBRO_DISABLED
                              : s.open   ? CBRO_PRESSED
                              : s.hot    ? CBRO_HOT
                                         : CBRO_NORMAL;
            draw_part(combo_theme_, dc, CP_READONLY, state, &r);
            // The drop-down button covers the right end of the field, so it is drawn after it,
            // with its state chosen by the same precedence.
            const RECT arrow{r.right - metrics::combo_button, r.top, r.right, r.bottom};
            const int arrow_state = !s.enabled ? CBXSR_DISABLED
                                    : s.open   ? CBXSR_PRESSED
                                    : s.hot    ? CBXSR_HOT
                                               : CBXSR_NORMAL;
            draw_part(combo_theme_, dc, CP_DROPDOWNBUTTONRIGHT, arrow_state, &arrow);
            break;
        }
        case Part::group_frame:
            draw_part(button_theme_, dc, BP_GROUPBOX, s.enabled ? GBS_NORMAL : GBS_DISABLED, &r);
            break;
        case Part::list_row:
            break;
    }
    // Drawn last, over the part. draw_part() has restored the transform by now, so the caption's
    // model coordinates are scaled by the context as usual.
    caption(dc, n.label, colour_of(n.label.ink));
}

void ControlPainter::classic_part(HDC dc, const NativePart& n) {
    const ControlState& s = n.state;
    // A modifiable copy, because the combo box case shrinks it to the inside of its edge.
    RECT r = to_rect(n.rect);
    switch (n.part) {
        case Part::push_button:
            DrawFrameControl(
                dc, &r, DFC_BUTTON,
                DFCS_BUTTONPUSH | (s.pressed ? DFCS_PUSHED : 0) | (s.enabled ? 0 : DFCS_INACTIVE));
            if (!s.enabled) {
                // The classic engraved look of a disabled caption.
                caption(dc, n.label, GetSysColor(COLOR_BTNHIGHLIGHT), 1, 1);
                // Drawn second so that the shadow text lies over the highlight copy, which shows
                // only one pixel to the right and below.
                caption(dc, n.label, GetSysColor(COLOR_BTNSHADOW));
            } else {
                // A pressed button's caption moves with its face.
                const int by = s.pressed ? 1 : 0;
                caption(dc, n.label, GetSysColor(COLOR_BTNTEXT), by, by);
            }
            // Returns because the caption has been drawn in the button's own colours; the common
            // call at the end would draw it again in the label's ink.
            return;
        case Part::check_box:
            DrawFrameControl(dc, &r, DFC_BUTTON,
                             DFCS_BUTTONCHECK | (s.checked ? DFCS_CHECKED : 0) |
                                 (s.pressed ? DFCS_PUSHED : 0) | (s.enabled ? 0 : DFCS_INACTIVE));
            break;
        case Part::combo_box: {
            // The classic sunken field with the drop-down button inside its right edge.
            fill(dc, r, s.enabled ? colour_of(n.background) : face());
            // BF_ADJUST shrinks r by the width of the edge, two units a side: 0, 0, 100, 21
            // becomes 2, 2, 98, 19. The arrow and the highlight below are placed from this inner
            // rectangle, so the edge must be drawn first.
            DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            RECT arrow{r.right - metrics::combo_button, r.top, r.right, r.bottom};
            DrawFrameControl(dc, &arrow, DFC_SCROLL,
                             DFCS_SCROLLCOMBOBOX | (s.open ? DFCS_PUSHED | DFCS_FLAT : 0) |
                                 (s.enabled ? 0 : DFCS_INACTIVE));
            if (s.focused && !s.open) {
                // A focused drop-down list shows its item selected.
                fill(dc, {r.left + 1, r.top + 1, arrow.left - 1, r.bottom - 1},
                     GetSysColor(COLOR_HIGHLIGHT));
                caption(dc, n.label, GetSysColor(COLOR_HIGHLIGHTTEXT));
                // The caption is already drawn in the highlight's text colour. An open or
                // unfocused box goes on to the common call and uses the label's ink.
                return;
            }
            break;
        }
        case Part::group_frame:
            DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
            break;
        case Part::list_row:
            break;
    }
    caption(dc, n.label, colour_of(n.label.ink));
}

void ControlPainter::picture(HDC dc, const PictureAt& at) {
    const RECT place = to_rect(at.place);
    const RECT inside = to_rect(at.clip);
    // Scaled for the device's own pixels and drawn there, untransformed, so that a screen
    // of more dots per inch shows the picture's detail rather than a stretched copy.
    const RECT device{scale_.to_device(place.left), scale_.to_device(place.top),
                      scale_.to_device(place.right), scale_.to_device(place.bottom)};
    // The size is the difference of the scaled edges, not a scaled width, so pictures that share
    // an edge in the model share it on the device too.
    const int width = device.right - device.left;
    const int height = device.bottom - device.top;
    const Control& c = *at.control;
    const ScaledFrame* scaled = window_.scaled_pictures().frame(c, c.frame(), width, height);
    // Without a scaled frame or a surface to hold it, nothing is drawn and what lies beneath
    // stays.
    if (!scaled || !make_scratch(width, height)) return;
    // The scratch surface's rows are its own width apart.
    for (int y = 0; y < height; ++y) {
        // The frame's rows are packed at its own width. With a frame 40 wide in a scratch surface
        // 100 wide, row 2 is read from pixel 80 and written at pixel 200.
        std::copy_n(scaled->pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width,
                    scratch_.bits() + static_cast<std::ptrdiff_t>(y) * scratch_.width());
    }
    GdiFlush();
    const int saved = SaveDC(dc);
    // Must come before the transform is reset: the clip is in model pixels and needs the context's
    // scaling, while the blend's rectangle is already in device pixels. At a factor of 1.5 a clip
    // edge at 200 falls on device pixel 300.
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    // AC_SRC_ALPHA uses each pixel's own alpha and expects its colours already multiplied by it;
    // the constant 255 adds no further fading.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // GDI's own alpha blend (MSIMG32's AlphaBlend only forwards to it): one system library
    // fewer to load at start-up.
    GdiAlphaBlend(dc, device.left, device.top, width, height, scratch_.dc(), 0, 0, width, height,
                  blend);
    // Undoes both the clip and the identity transform, so the next command again draws in model
    // pixels.
    RestoreDC(dc, saved);
}

}  // namespace ui::win32
