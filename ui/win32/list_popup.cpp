// The combo box's popup list.
#include "ui/win32/list_popup.h"

#include <algorithm>

#include "ui/list_layout.h"
#include "ui/win32/keys.h"
#include "ui/win32/utf16.h"
#include "ui/win32/window_procedure.h"

namespace ui::win32 {
namespace {

constexpr const wchar_t* popup_class = L"ShantufangList";

RECT to_rect(const Rect& r) {
    return {r.left, r.top, r.right(), r.bottom()};
}

}  // namespace

ListPopup::ListPopup(Window& window, Fonts& fonts, HWND owner)
    : window_(window), fonts_(fonts), owner_(owner) {}

bool ListPopup::make_window() {
    if (hwnd_) return true;
    register_class<ListPopup>(popup_class, {CS_DROPSHADOW, arrow_pointer(), nullptr});
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, popup_class, L"", WS_POPUP, 0, 0, 1, 1, owner_,
                            nullptr, GetModuleHandleW(nullptr), this);
    return hwnd_ != nullptr;
}

ListPopup::~ListPopup() {
    if (hwnd_) {
        dismissing_ = true;
        DestroyWindow(hwnd_);
    }
}

int ListPopup::row_height() const {
    const HDC dc = GetDC(hwnd_);
    const HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return std::max<int>(1, tm.tmHeight);
}

void ListPopup::open(const Control& combo, const RECT& control, const Scale& scale) {
    if (!make_window()) return;
    items_.clear();
    for (const Text& item : combo.items()) items_.push_back(to_utf16(item, true));
    Font font = combo.looks.font;
    font.pixel_height = scale.to_device(font.height());
    font_ = fonts_.get(font);
    background_ = combo.looks.background ? static_cast<COLORREF>(*combo.looks.background)
                                         : GetSysColor(COLOR_WINDOW);
    text_ = static_cast<COLORREF>(combo.text_colour());

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    Rect work{0, 0, 1 << 20, 1 << 20};  // off every monitor nothing moves it above
    if (GetMonitorInfoW(MonitorFromRect(&control, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& w = monitor.rcWork;
        work = {w.left, w.top, w.right - w.left, w.bottom - w.top};
    }
    const Rect area = ListLayout::place(
        {control.left, control.top, control.right - control.left, control.bottom - control.top},
        row_height(), work, scale.to_device(ListLayout::total_height));
    SetWindowPos(hwnd_, HWND_TOP, area.left, area.top, area.width, area.height, SWP_SHOWWINDOW);
    SetActiveWindow(hwnd_);
    SetFocus(hwnd_);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ListPopup::dismiss() {
    if (!shown()) return;
    dismissing_ = true;
    // The main window takes the activation back before the list goes.
    if (GetActiveWindow() == hwnd_) SetActiveWindow(owner_);
    ShowWindow(hwnd_, SW_HIDE);
    dismissing_ = false;
}

int ListPopup::row_at(LPARAM lparam) const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const Point p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    return ListLayout::row_at(p, {0, 0, client.right, client.bottom}, row_height(),
                              static_cast<int>(items_.size()));
}

void ListPopup::repaint() {
    if (shown()) InvalidateRect(hwnd_, nullptr, FALSE);
}

void ListPopup::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    SetDCBrushColor(dc, background_);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const int h = row_height();
    for (int row = 0; row < static_cast<int>(items_.size()); ++row) {
        RECT r = to_rect(ListLayout::row_rect(row, client.right, h));
        const bool lit = row == window_.list_highlight();
        if (lit) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_);
        r.left += ListLayout::text_indent;
        r.right -= ListLayout::text_indent;
        const std::wstring& item = items_[static_cast<std::size_t>(row)];
        DrawTextW(dc, item.c_str(), static_cast<int>(item.size()), &r,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    SetDCBrushColor(dc, GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    EndPaint(hwnd_, &ps);
}

LRESULT ListPopup::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // it is active already while it shows
        case WM_LBUTTONDOWN:
            window_.list_pointer_pressed(row_at(lparam));
            return 0;
        case WM_MOUSEMOVE:
            window_.list_pointer_moved(row_at(lparam));
            return 0;
        case WM_LBUTTONUP:
            window_.list_pointer_released(row_at(lparam));
            return 0;
        case WM_KEYDOWN:
            if (const std::optional<Key> k = key_of(wparam)) window_.key(*k, repeated(lparam));
            return 0;
        case WM_ACTIVATE:
            // Another window took the activation (a press outside, the main window going):
            // the model closes its list too.
            if (LOWORD(wparam) == WA_INACTIVE && !dismissing_ && IsWindowVisible(hwnd_)) {
                dismissing_ = true;
                ShowWindow(hwnd_, SW_HIDE);
                dismissing_ = false;
                // The main window was kept drawn active while the list showed; another
                // program taking the activation leaves it inactive.
                if (reinterpret_cast<HWND>(lparam) != owner_) {
                    SendMessageW(owner_, WM_NCACTIVATE, FALSE, 0);
                }
                window_.close_list();
            }
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wparam, lparam);
    }
}

}  // namespace ui::win32
