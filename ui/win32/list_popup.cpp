// The combo box's popup list.
#include "ui/win32/list_popup.h"

#include <algorithm>

#include "ui/draw_commands.h"
#include "ui/win32/keys.h"
#include "ui/win32/window_procedure.h"

namespace ui::win32 {
namespace {

// Shows the open combo box's list in a popup window and passes pointer and key input to the model.
// Painting, hit testing and row_on_screen each ask the model's list functions for the layout
// again, and agree because they pass the same model_size and measurer. The scale stored by open
// serves the later conversions between device and model pixels. Closing runs two ways: dismiss
// hides the list after the model closed it, while a loss of activation hides it and then tells the
// model. The dismissing_ flag keeps the first from setting off the second.
constexpr const wchar_t* popup_class = L"ShantufangList";

}  // namespace

ListPopup::ListPopup(Window& window, ControlPainter& painter, HWND owner)
    : window_(window), painter_(painter), owner_(owner) {}

// Created hidden at 1 × 1 pixel, since open gives it its real place and size. After a failure
// hwnd_ stays null, so the next open tries again.
bool ListPopup::make_window() {
    if (hwnd_) return true;
    register_class<ListPopup>(popup_class, {CS_DROPSHADOW, arrow_pointer(), nullptr});
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, popup_class, L"", WS_POPUP, 0, 0, 1, 1, owner_,
                            nullptr, GetModuleHandleW(nullptr), this);
    return hwnd_ != nullptr;
}

ListPopup::~ListPopup() {
    if (hwnd_) {
        // Destroying an active popup deactivates it; the flag keeps that WM_ACTIVATE from calling
        // into the model during destruction.
        dismissing_ = true;
        DestroyWindow(hwnd_);
    }
}

void ListPopup::open(const Control& combo, const RECT& control, const Scale& scale) {
    if (!make_window()) return;
    scale_ = scale;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    Rect work{0, 0, 1 << 20, 1 << 20};  // off every monitor nothing moves it above
    if (GetMonitorInfoW(MonitorFromRect(&control, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& w = monitor.rcWork;
        work = {w.left, w.top, w.right - w.left, w.bottom - w.top};
    }
    // The rows are laid out in the model's pixels and drawn at the window's scale.
    const Rect area = list_place(
        window_, combo,
        {control.left, control.top, control.right - control.left, control.bottom - control.top},
        work, scale.factor(), painter_.measurer());
    SetWindowPos(hwnd_, HWND_TOP, area.left, area.top, area.width, area.height, SWP_SHOWWINDOW);
    // Activation and focus bring key presses to this window's handler, and the later loss of
    // activation is its signal to close.
    SetActiveWindow(hwnd_);
    SetFocus(hwnd_);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ListPopup::dismiss() {
    if (!shown()) return;
    // Set before the activation moves: the list is still visible when WA_INACTIVE arrives, and
    // without the flag that would look like a press outside and call close_list.
    dismissing_ = true;
    // The main window takes the activation back before the list goes.
    if (GetActiveWindow() == hwnd_) SetActiveWindow(owner_);
    ShowWindow(hwnd_, SW_HIDE);
    dismissing_ = false;
}

RECT ListPopup::row_on_screen(int row) const {
    const Control* combo = window_.open_list();
    if (!combo || !shown() || row < 0) return {};
    RECT client{};
    GetClientRect(hwnd_, &client);
    const std::vector<Rect> rows =
        list_rows(window_, *combo, model_size(client), painter_.measurer());
    if (row >= static_cast<int>(rows.size())) return {};
    const Rect& r = rows[static_cast<std::size_t>(row)];
    RECT out = scale_.to_device(RECT{r.left, r.top, r.right(), r.bottom()});
    // Two points, the rectangle's opposite corners, go from client to screen coordinates.
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&out), 2);
    return out;
}

int ListPopup::row_at(LPARAM lparam) const {
    const Control* combo = window_.open_list();
    if (!combo) return -1;
    RECT client{};
    GetClientRect(hwnd_, &client);
    // The coordinates are signed 16-bit values: a low word of 0xFFFB means -5, and without the
    // cast it would read as 65531.
    const Point p{scale_.to_model(static_cast<short>(LOWORD(lparam))),
                  scale_.to_model(static_cast<short>(HIWORD(lparam)))};
    return list_row_at(window_, *combo, p, model_size(client), painter_.measurer());
}

void ListPopup::repaint() {
    if (shown()) InvalidateRect(hwnd_, nullptr, FALSE);
}

void ListPopup::paint() {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even with no list open, because they validate the window;
    // otherwise WM_PAINT would keep coming.
    const HDC dc = BeginPaint(hwnd_, &ps);
    if (const Control* combo = window_.open_list()) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        // Drawn in the model's pixels, scaled to the screen's as the main window is.
        const int saved = SaveDC(dc);
        // SetWorldTransform works only in the advanced graphics mode, so this must come first.
        // RestoreDC undoes both.
        SetGraphicsMode(dc, GM_ADVANCED);
        const auto f = static_cast<FLOAT>(scale_.factor());
        const XFORM scaling{f, 0, 0, f, 0, 0};
        SetWorldTransform(dc, &scaling);
        painter_.execute(dc,
                         list_commands(window_, *combo, model_size(client), painter_.measurer()));
        RestoreDC(dc, saved);
    }
    EndPaint(hwnd_, &ps);
}

// At 144 dots per inch a client area of 300 × 180 becomes 200 × 120 model pixels.
Rect ListPopup::model_size(const RECT& client) const {
    return {0, 0, scale_.to_model(client.right), scale_.to_model(client.bottom)};
}

LRESULT ListPopup::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased, so nothing is filled before paint draws the rows.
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
            // Keys the model does not take are dropped here, not passed to DefWindowProcW.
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
                // Comes after the hiding, so a dismiss made in response finds shown() false and
                // returns at once.
                window_.close_list();
            }
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wparam, lparam);
    }
}

}  // namespace ui::win32
