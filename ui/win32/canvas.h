// The client area of the main window and the model's view: a child window that paints the
// control model in the paint order (ui/paint_order.h), double-buffered and only where
// invalid, and turns the mouse, keyboard and focus into model input. It also owns the popup
// window that shows the open list.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/image/image.h"
#include "ui/view.h"
#include "ui/win32/accessible_canvas.h"
#include "ui/win32/control_painter.h"
#include "ui/win32/dib.h"
#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"
#include "ui/win32/list_popup.h"
#include "ui/window.h"

namespace ui::win32 {

class Canvas : public View {
  public:
    // A child of `parent` covering the window's client size, at the screen's scale, at
    // its top-left corner.
    Canvas(Window& window, HWND parent);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HWND hwnd() const { return hwnd_; }
    // Draws at the scale of a screen of `dpi` dots per inch: the client size, the back
    // buffer, fonts and pictures grow by dpi / 96; pointer positions shrink by as much.
    void set_dpi(UINT dpi);
    const Scale& scale() const { return scale_; }
    // The pointer shown over controls that ask for the hand; the system's hand if empty.
    void set_hand_cursor(const Cursor& cursor);

    // --- The view the window tells ---------------------------------------------------
    void invalidate(const Rect& area) override;
    void pictures_changed() override;
    void list_opened(const Control& combo) override;
    void list_closed() override;
    void list_highlight_changed() override;
    void reader_view_changed() override;

    // The open list shows.
    bool list_shown() const { return popup_ && popup_->shown(); }
    Window& model() const { return window_; }

  private:
    template <class Owner>
    friend LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void paint();
    // Asks to be told when the pointer leaves, so that the hover goes with it.
    void track_leave();
    // The model point under a device point of the client area.
    Point model_point(POINT device) const;
    void make_buffer();
    // The hand pointer at the window's scale.
    void make_hand_cursor();

    Window& window_;
    HWND hwnd_ = nullptr;
    Fonts fonts_;
    ControlPainter painter_;
    std::unique_ptr<ListPopup> popup_;
    HCURSOR arrow_ = nullptr;
    HCURSOR hand_ = nullptr;
    HICON own_hand_ = nullptr;
    Cursor hand_source_;  // the pointer's file, made again at each scale
    bool tracking_leave_ = false;
    Scale scale_;
    // The back buffer, of the client's device size.
    DibSurface buffer_;
    // What screen readers are shown: made with the window, active once one asks.
    std::unique_ptr<AccessibleCanvas> accessible_;
};

}  // namespace ui::win32
