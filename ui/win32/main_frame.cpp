// The main window's frame.
#include "ui/win32/main_frame.h"

#include "ui/win32/dpi.h"
#include "ui/win32/utf16.h"
#include "ui/win32/window_procedure.h"

namespace ui::win32 {
namespace {

constexpr const wchar_t* frame_class = L"ShantufangMain";

}  // namespace

MainFrame::MainFrame(Window& window) : window_(window) {
    register_class<MainFrame>(frame_class, {0, arrow_pointer(), GetSysColorBrush(COLOR_BTNFACE)});

    // The outer size the system gives a client area of the window's size with this frame.
    RECT outer{0, 0, window.client_width(), window.client_height()};
    AdjustWindowRectEx(&outer, style, FALSE, ex_style);
    const std::wstring title = to_utf16(window.title());
    hwnd_ = CreateWindowExW(ex_style, frame_class, title.c_str(), style, CW_USEDEFAULT,
                            CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // On a screen of more dots per inch everything is drawn larger: so is the frame.
    const UINT dpi = dpi_of(hwnd_);
    if (hwnd_ && dpi != standard_dpi) resize_for(window, dpi, nullptr);
    canvas_ = std::make_unique<Canvas>(window, hwnd_);
}

void MainFrame::resize_for(const Window& window, UINT dpi, const RECT* suggested) {
    const Scale scale{dpi};
    const RECT outer = outer_rect(
        {0, 0, scale.to_device(window.client_width()), scale.to_device(window.client_height())},
        style, ex_style, dpi);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE);
    SetWindowPos(hwnd_, nullptr, suggested ? suggested->left : 0, suggested ? suggested->top : 0,
                 outer.right - outer.left, outer.bottom - outer.top, flags);
}

MainFrame::~MainFrame() {
    canvas_.reset();
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (big_icon_) DestroyIcon(big_icon_);
    if (small_icon_) DestroyIcon(small_icon_);
}

void MainFrame::set_icon(WORD id) {
    icon_id_ = id;
    load_icons(dpi_of(hwnd_));
}

void MainFrame::load_icons(UINT dpi) {
    if (icon_id_ == 0) return;
    const struct {
        int metric;
        WPARAM which;
        HICON* slot;
    } icons[] = {{SM_CXICON, ICON_BIG, &big_icon_}, {SM_CXSMICON, ICON_SMALL, &small_icon_}};
    for (const auto& icon : icons) {
        // The icon file holds the common sizes; the system picks the nearest for others.
        const int size = system_metric(icon.metric, dpi);
        const auto made =
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(icon_id_),
                                          IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        if (!made) continue;
        SendMessageW(hwnd_, WM_SETICON, icon.which, reinterpret_cast<LPARAM>(made));
        if (*icon.slot) DestroyIcon(*icon.slot);
        *icon.slot = made;
    }
}

void MainFrame::focus_canvas() {
    if (canvas_ && !IsIconic(hwnd_)) SetFocus(canvas_->hwnd());
}

POINT MainFrame::centred(SIZE screen, SIZE outer) {
    return {(screen.cx - outer.cx) / 2, (screen.cy - outer.cy) / 2};
}

void MainFrame::show_centred() {
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const POINT at = centred({screen.right - screen.left, screen.bottom - screen.top},
                             {outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(hwnd_, nullptr, screen.left + at.x, screen.top + at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    SetForegroundWindow(hwnd_);
    SetFocus(canvas_->hwnd());
}

LRESULT MainFrame::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ACTIVATE:
            // Activated (Alt+Tab, a click on the title bar, the task bar, the end of the
            // exit question or of the open list): the keyboard goes straight to the canvas.
            // A minimised window is left to the system; WM_SIZE takes over when it is restored.
            if (LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0) {
                focus_canvas();
                return 0;
            }
            return DefWindowProcW(hwnd_, message, wparam, lparam);
        case WM_SETFOCUS:
            // The keyboard belongs to the canvas. While the window is minimised the system
            // gives the focus to no child of it: the frame holds it until WM_SIZE.
            focus_canvas();
            return 0;
        case WM_SIZE:
            // Restored from minimised: the system activated the window and gave it the focus
            // while it was still minimised, where the canvas could not take it, and sends no
            // WM_SETFOCUS once it shows again. Handed on now, or keys would reach no control
            // until a click.
            if (wparam != SIZE_MINIMIZED && GetFocus() == hwnd_) focus_canvas();
            return 0;
        case WM_NCACTIVATE:
            // The open list takes the activation, but the window stays drawn active as
            // long as it shows, as under a native drop-down list.
            if (wparam == FALSE && canvas_ && canvas_->list_shown()) {
                return DefWindowProcW(hwnd_, message, TRUE, lparam);
            }
            return DefWindowProcW(hwnd_, message, wparam, lparam);
        case WM_DPICHANGED:
            // Moved to a screen of another scale: the canvas follows, and the frame takes
            // the place the system suggests with the size the new scale needs.
            if (canvas_) canvas_->set_dpi(LOWORD(wparam));
            resize_for(window_, LOWORD(wparam), reinterpret_cast<const RECT*>(lparam));
            load_icons(LOWORD(wparam));
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wparam, lparam);
    }
}

}  // namespace ui::win32
