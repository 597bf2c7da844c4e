// Painting the model and translating input for it.
#include "ui/win32/canvas.h"

#include <algorithm>

#include "ui/draw_commands.h"
#include "ui/image/picture_scaler.h"
#include "ui/win32/dib.h"
#include "ui/win32/keys.h"
#include "ui/win32/window_procedure.h"

namespace ui::win32 {
namespace {

constexpr const wchar_t* canvas_class = L"ShantufangCanvas";

RECT to_rect(const Rect& r) {
    return {r.left, r.top, r.right(), r.bottom()};
}

Rect from_rect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

POINT point_of(LPARAM lparam) {
    return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

}  // namespace

Canvas::Canvas(Window& window, HWND parent) : window_(window), painter_(window, fonts_) {
    arrow_ = arrow_pointer();
    register_class<Canvas>(canvas_class);
    scale_.dpi = dpi_of(parent);
    hwnd_ = CreateWindowExW(0, canvas_class, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                            scale_.to_device(window.client_width()),
                            scale_.to_device(window.client_height()), parent, nullptr,
                            GetModuleHandleW(nullptr), this);
    popup_ = std::make_unique<ListPopup>(window, painter_, parent);
    accessible_ = std::make_unique<AccessibleCanvas>(window, hwnd_, scale_);
    accessible_->set_list_rows(
        [this](int row) { return popup_ ? popup_->row_on_screen(row) : RECT{}; });
    painter_.set_scale(scale_);
    painter_.open_themes(hwnd_);
    make_buffer();
}

void Canvas::make_buffer() {
    if (!buffer_.make(scale_.to_device(window_.client_width()),
                      scale_.to_device(window_.client_height()))) {
        return;
    }
    // The painter draws in the model's pixels; the buffer holds the screen's.
    SetGraphicsMode(buffer_.dc(), GM_ADVANCED);
    const auto f = static_cast<FLOAT>(scale_.factor());
    const XFORM scaling{f, 0, 0, f, 0, 0};
    SetWorldTransform(buffer_.dc(), &scaling);
    painter_.set_measuring_dc(buffer_.dc());
}

void Canvas::set_dpi(UINT dpi) {
    if (dpi == 0 || dpi == scale_.dpi) return;
    scale_.dpi = dpi;
    painter_.set_scale(scale_);
    painter_.open_themes(hwnd_);
    make_hand_cursor();
    make_buffer();
    SetWindowPos(hwnd_, nullptr, 0, 0, scale_.to_device(window_.client_width()),
                 scale_.to_device(window_.client_height()), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

Point Canvas::model_point(POINT device) const {
    return {scale_.to_model(device.x), scale_.to_model(device.y)};
}

Canvas::~Canvas() {
    // An open list goes quietly: the model and this canvas are going too.
    popup_.reset();
    // Readers let go of the window's objects while it still exists.
    accessible_.reset();
    buffer_.release();
    if (own_hand_) DestroyCursor(own_hand_);
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Canvas::set_hand_cursor(const Cursor& cursor) {
    if (cursor.empty()) return;
    hand_source_ = cursor;
    make_hand_cursor();
}

void Canvas::make_hand_cursor() {
    if (hand_source_.empty()) return;
    // Pointers grow with the screen's scale, as the system's own do; so does the hot spot.
    // At the file's own scale its pixels go as they are, not through the scaler's rounding.
    const Image& image = hand_source_.image;
    const std::vector<std::uint32_t> pixels =
        scale_.identity()
            ? argb_pixels(image)
            : scale_straight(argb_pixels(image), image.width, image.height,
                             scale_.to_device(image.width), scale_.to_device(image.height));
    const HICON made =
        make_icon(pixels, scale_.to_device(image.width), scale_.to_device(image.height), true,
                  scale_.to_device(hand_source_.hot_x), scale_.to_device(hand_source_.hot_y));
    if (!made) return;
    if (own_hand_) DestroyCursor(own_hand_);
    own_hand_ = made;
    hand_ = made;
}

void Canvas::reader_view_changed() {
    if (accessible_) accessible_->model_changed();
}

void Canvas::invalidate(const Rect& area) {
    // A hidden window is painted whole when it shows: the writes of the window-created
    // handler, hundreds of them, cost nothing (each invalidation is a call to the system).
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    const RECT r = scale_.to_device(to_rect(area));
    InvalidateRect(hwnd_, &r, FALSE);
}

void Canvas::pictures_changed() {
    // The window runs the animations and keeps the scalings; the repaints come through
    // invalidate().
}

void Canvas::list_opened(const Control& combo) {
    RECT r = scale_.to_device(to_rect(window_.client_rect(combo)));
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    popup_->open(combo, r, scale_);
}

void Canvas::list_closed() {
    popup_->dismiss();
    if (GetActiveWindow() == GetParent(hwnd_)) SetFocus(hwnd_);
}

void Canvas::list_highlight_changed() {
    popup_->repaint();
}

void Canvas::paint() {
    PAINTSTRUCT ps;
    const HDC screen = BeginPaint(hwnd_, &ps);
    const RECT device_dirty = ps.rcPaint;
    if (buffer_ && !IsRectEmpty(&device_dirty)) {
        const HDC buffer_dc = buffer_.dc();
        // The model's pixels that touch the screen's dirty ones.
        const RECT dirty = scale_.to_model(device_dirty);
        painter_.execute(buffer_dc, draw_commands(window_, from_rect(dirty), painter_.measurer()));
        GdiFlush();
        // The copy reads the buffer's own pixels: its scaling would apply to the source
        // rectangle too.
        const int unscaled = SaveDC(buffer_dc);
        ModifyWorldTransform(buffer_dc, nullptr, MWT_IDENTITY);
        BitBlt(screen, device_dirty.left, device_dirty.top, device_dirty.right - device_dirty.left,
               device_dirty.bottom - device_dirty.top, buffer_dc, device_dirty.left,
               device_dirty.top, SRCCOPY);
        RestoreDC(buffer_dc, unscaled);
    }
    EndPaint(hwnd_, &ps);
}

void Canvas::track_leave() {
    if (tracking_leave_) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd_;
    tracking_leave_ = TrackMouseEvent(&track) != FALSE;
}

LRESULT Canvas::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every pixel is painted from the back buffer
        case WM_MOUSEACTIVATE:
            // The press that takes the activation back from the open list only closes it.
            return popup_ && popup_->shown() ? MA_ACTIVATEANDEAT : MA_ACTIVATE;
        case WM_LBUTTONDOWN: {
            SetFocus(hwnd_);
            SetCapture(hwnd_);
            window_.press(model_point(point_of(lparam)));
            track_leave();
            return 0;
        }
        case WM_LBUTTONUP: {
            if (GetCapture() == hwnd_) ReleaseCapture();
            window_.release(model_point(point_of(lparam)));
            track_leave();
            return 0;
        }
        case WM_MOUSEMOVE: {
            window_.move(model_point(point_of(lparam)));
            track_leave();
            return 0;
        }
        case WM_MOUSELEAVE:
            tracking_leave_ = false;
            window_.pointer_left();
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                POINT p;
                GetCursorPos(&p);
                ScreenToClient(hwnd_, &p);
                if (window_.pointer_at(model_point(p)) == Pointer::hand) {
                    // The system's hand stands in for a pointer file that would not load; it
                    // is loaded only then.
                    if (!hand_) hand_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
                    SetCursor(hand_);
                } else {
                    SetCursor(arrow_);
                }
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
            if (const std::optional<Key> k = key_of(wparam)) {
                window_.key(*k, repeated(lparam));
                return 0;
            }
            break;
        case WM_SETFOCUS:
            window_.set_focused(true);
            return 0;
        case WM_KILLFOCUS:
            window_.set_focused(false);
            return 0;
        case WM_GETOBJECT: {
            bool answered = false;
            const LRESULT object =
                accessible_ ? accessible_->get_object(wparam, lparam, answered) : 0;
            if (answered) return object;
            break;
        }
        case AccessibleCanvas::news_message:
        case AccessibleCanvas::action_message:
        case AccessibleCanvas::call_message:
            if (accessible_) accessible_->run_posted(message, wparam, lparam);
            return 0;
        case WM_THEMECHANGED:
        case WM_SYSCOLORCHANGE:
            painter_.open_themes(hwnd_);
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace ui::win32
