// The drop-down list of a combo box: an owned popup window placed by the model's list
// layout, which paints the items and the window's highlight and forwards the pointer and
// the keys to the window, which keeps the list's state and decides what they do. It closes
// when the model closes the list, or tells the model to when it loses the activation.
#pragma once

#include <windows.h>

#include "ui/win32/control_painter.h"
#include "ui/win32/dpi.h"
#include "ui/window.h"

namespace ui::win32 {

class ListPopup {
  public:
    // `painter` draws the rows, at the main window's scale.
    ListPopup(Window& window, ControlPainter& painter, HWND owner);
    ~ListPopup();
    ListPopup(const ListPopup&) = delete;
    ListPopup& operator=(const ListPopup&) = delete;

    // Shows the list of `combo`, whose place on the screen is `control`. `scale` is the
    // main window's: the list grows with it.
    void open(const Control& combo, const RECT& control, const Scale& scale);
    // Hides the list after the model closed it; tells the model nothing.
    void dismiss();
    // Paints the rows again (the highlight moved).
    void repaint();
    bool shown() const { return hwnd_ && IsWindowVisible(hwnd_); }
    // Where row `row` of the open list lies on the screen; empty while the list is closed
    // or for a row it does not show.
    RECT row_on_screen(int row) const;
    HWND hwnd() const { return hwnd_; }

  private:
    template <class Owner>
    friend LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    // The popup window is made when the list first opens: most games never open it, and
    // a window made at start-up delays the first frame.
    bool make_window();
    void paint();
    int row_at(LPARAM lparam) const;
    // The list's size in the model's pixels, from its client rectangle on the screen.
    Rect model_size(const RECT& client) const;

    Window& window_;
    ControlPainter& painter_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    Scale scale_;  // the main window's when the list opened
    bool dismissing_ = false;
};

}  // namespace ui::win32
