// The combo box's popup list.
#include "ui/win32/list_popup.h"

#include <algorithm>

#include "ui/win32/utf16.h"
#include "ui/win32/window_procedure.h"

namespace ui::win32 {
namespace {

constexpr const wchar_t* popup_class = L"ShantufangList";
constexpr int frame_width = 1;
constexpr int text_indent = 3;

}  // namespace

ListPopup::ListPopup(Window& window, Fonts& fonts, HWND owner)
    : window_(window), fonts_(fonts), owner_(owner) {}

bool ListPopup::make_window() {
    if (hwnd_) return true;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DROPSHADOW;
    wc.lpfnWndProc = &window_procedure<ListPopup>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    wc.lpszClassName = popup_class;
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, popup_class, L"", WS_POPUP, 0, 0, 1, 1, owner_,
                            nullptr, instance, this);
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
    font.pixel_height =
        scale.to_device(font.pixel_height > 0 ? font.pixel_height : Fonts::default_pixel_height);
    font_ = fonts_.get(font);
    background_ = combo.looks.background ? static_cast<COLORREF>(*combo.looks.background)
                                         : GetSysColor(COLOR_WINDOW);
    text_ = static_cast<COLORREF>(combo.text_colour());
    pointer_inside_ = false;

    const int control_height = control.bottom - control.top;
    const int height =
        std::max(scale.to_device(total_height) - control_height, row_height() + 2 * frame_width);
    RECT area{control.left, control.bottom, control.right, control.bottom + height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromRect(&control, MONITOR_DEFAULTTONEAREST), &monitor) &&
        area.bottom > monitor.rcWork.bottom && control.top - height >= monitor.rcWork.top) {
        area.top = control.top - height;
        area.bottom = control.top;
    }
    SetWindowPos(hwnd_, HWND_TOP, area.left, area.top, area.right - area.left, height,
                 SWP_SHOWWINDOW);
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

int ListPopup::row_at(int y) const {
    if (y < frame_width) return -1;
    const int row = (y - frame_width) / row_height();
    return row < static_cast<int>(items_.size()) ? row : -1;
}

void ListPopup::forward_key(Key k) {
    window_.key(k);
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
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
        RECT r{frame_width, frame_width + row * h, client.right - frame_width,
               frame_width + (row + 1) * h};
        const bool lit = row == window_.list_highlight();
        if (lit) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_);
        r.left += text_indent;
        r.right -= text_indent;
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
    const int y = static_cast<short>(HIWORD(lparam));
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // it is active already while it shows
        case WM_LBUTTONDOWN:
            pointer_inside_ = true;
            window_.highlight_item(row_at(y));
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_MOUSEMOVE: {
            pointer_inside_ = true;
            const int row = row_at(y);
            if (row >= 0 && row != window_.list_highlight()) {
                window_.highlight_item(row);
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            return 0;
        }
        case WM_LBUTTONUP:
            if (pointer_inside_) {
                const int row = row_at(y);
                if (row >= 0) window_.choose_item(row);
            }
            return 0;
        case WM_KEYDOWN:
            switch (wparam) {
                case VK_UP:
                    forward_key(Key::up);
                    break;
                case VK_DOWN:
                    forward_key(Key::down);
                    break;
                case VK_RETURN:
                    forward_key(Key::enter);
                    break;
                case VK_SPACE:
                    forward_key(Key::space);
                    break;
                case VK_ESCAPE:
                    forward_key(Key::escape);
                    break;
                case VK_TAB:
                    forward_key(GetKeyState(VK_SHIFT) < 0 ? Key::backtab : Key::tab);
                    break;
                default:
                    break;
            }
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
