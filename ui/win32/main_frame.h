// The main window's frame around the canvas: a top-level window with caption, system menu
// and minimise box, not resizable, whose client area is exactly the canvas.
#pragma once

#include <windows.h>

#include <memory>

#include "ui/win32/canvas.h"
#include "ui/window.h"

namespace ui::win32 {

class MainFrame {
  public:
    explicit MainFrame(Window& window);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    HWND hwnd() const { return hwnd_; }
    Canvas& canvas() { return *canvas_; }

    // The icon of the title bar and the task bar, large and small, from the program's icon
    // resource `id`, in the sizes the window's scale asks for (again when it changes).
    void set_icon(WORD id);

    // Where a window of outer size `outer` goes on a screen of size `screen`: centred,
    // by integer division.
    static POINT centred(SIZE screen, SIZE outer);
    // Shows the window centred on the primary screen, by the outer size the system gives
    // it, and activates it.
    void show_centred();

    // The window styles: caption, system menu and minimise box; no sizing, no maximise. The
    // canvas covers the whole client area: the frame never paints under it, so the first
    // thing the window shows is the canvas's first frame, not a flash of the face colour.
    static constexpr DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    static constexpr DWORD ex_style = 0;

  private:
    template <class Owner>
    friend LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    // Sizes the frame around the client area at the scale of `dpi`; at `suggested`'s
    // top-left corner if given.
    void resize_for(const Window& window, UINT dpi, const RECT* suggested);
    void load_icons(UINT dpi);
    // Gives the keyboard focus to the canvas, unless the window is minimised.
    void focus_canvas();

    const Window& window_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    WORD icon_id_ = 0;
    HICON big_icon_ = nullptr;
    HICON small_icon_ = nullptr;
};

}  // namespace ui::win32
