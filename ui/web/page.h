// The game's window in a web page: shows the model on the page's canvas and feeds it the
// page's input. The page calls the exports at the end of page.cpp, one at a time; after
// each, what changed is painted, the pointer's shape set, the screen reader's mirror told
// and, once a handler has asked for it, the game ended.
#pragma once

#include <string>

#include "ui/geometry.h"
#include "ui/image/image.h"
#include "ui/view.h"
#include "ui/web/control_painter.h"
#include "ui/web/web_services.h"
#include "ui/window.h"

namespace ui::web {

class Page final : public View {
  public:
    // Makes the board's elements in the page and connects the window to them.
    explicit Page(Window& window);
    // The page the exports feed (there is one), null before it is made.
    static Page* current();

    void set_hand_cursor(const Cursor& cursor);
    // Waits for the faces, raises the window-created event, paints the first frame and
    // opens the page to input.
    void show(const std::function<void()>& create);

    // --- The page's input, in client pixels --------------------------------------
    enum class PointerInput { press = 0, release = 1, move = 2, leave = 3 };
    void pointer(PointerInput what, Point p);
    void list_pointer(PointerInput what, Point p);
    void list_dismissed();
    void key(Key k, bool repeated);
    void focus(bool focused);
    void timer(int id);
    // The board's scale: CSS pixels per client pixel and device pixels per CSS pixel;
    // `work_area` is the viewport in client pixels.
    void resize(double scale, double ratio, const Rect& work_area);
    void perform(int control, int action);

    // Shows what the last input changed. Runs after each input and before a handler is
    // suspended.
    void flush();

    // --- View ----------------------------------------------------------------------
    void invalidate(const Rect& area) override;
    void pictures_changed() override {}
    void list_opened(const Control& combo) override;
    void list_closed() override;
    void list_highlight_changed() override { list_dirty_ = true; }

  private:
    void paint_board(const Rect& dirty);
    void paint_list();
    void tell_screen_reader();
    double device_scale() const { return scale_ * ratio_; }

    Window& window_;
    WebServices services_;
    ControlPainter painter_;
    double scale_ = 1;
    double ratio_ = 1;
    Rect work_area_;
    Rect dirty_;
    bool shown_ = false;
    bool ended_ = false;
    // The open list: its place in client pixels, and whether its rows need painting.
    Rect list_place_;
    bool list_dirty_ = false;
    // What the screen reader's mirror was last told.
    std::string mirrored_;
};

}  // namespace ui::web
