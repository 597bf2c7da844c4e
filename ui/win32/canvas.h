// The client area of the main window and the model's view: a child window that paints the
// control model in the paint order (ui/paint_order.h), double-buffered and only where
// invalid, and turns the mouse and keyboard into model input. It also owns what only the
// screen needs: the popup list, the picture animations and the cache of scaled pictures.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/image/image.h"
#include "ui/view.h"
#include "ui/win32/control_painter.h"
#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"
#include "ui/win32/list_popup.h"
#include "ui/win32/picture_animator.h"
#include "ui/win32/picture_cache.h"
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

    // The open list shows.
    bool list_shown() const { return popup_ && popup_->shown(); }
    Window& model() const { return window_; }
    const PictureCache& picture_cache() const { return cache_; }
    const PictureAnimator& animator() const { return *animator_; }

  private:
    template <class Owner>
    friend LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void paint();
    // Follows the pointer: the hover looks of native controls.
    void track_pointer(POINT p);
    void set_hovered(const Control* c);
    bool key_to_model(WPARAM virtual_key, bool repeated);
    void focus_changed(bool has_focus);
    // The model point under a device point of the client area.
    Point model_point(POINT device) const;
    void make_buffer();
    // The hand pointer at the window's scale.
    void make_hand_cursor();
    void free_buffer();

    Window& window_;
    HWND hwnd_ = nullptr;
    Fonts fonts_;
    PictureCache cache_;
    ControlPainter painter_;
    std::unique_ptr<PictureAnimator> animator_;
    std::unique_ptr<ListPopup> popup_;
    HCURSOR arrow_ = nullptr;
    HCURSOR hand_ = nullptr;
    HICON own_hand_ = nullptr;
    Cursor hand_source_;  // the pointer's file, made again at each scale
    const Control* hovered_ = nullptr;
    bool has_focus_ = false;
    bool keyboard_used_ = false;
    bool tracking_leave_ = false;
    Scale scale_;
    // The back buffer: a DIB section of the client size, selected into its own DC.
    HDC buffer_dc_ = nullptr;
    HBITMAP buffer_ = nullptr;
    HGDIOBJ buffer_old_ = nullptr;
};

}  // namespace ui::win32
