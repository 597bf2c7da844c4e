// The game's window in a web page: shows the model on the page's canvas and feeds it the
// page's input. The page calls the exports at the end of page.cpp, one at a time; after
// each, what changed is painted, the pointer's shape set, the screen reader's mirror told
// and, once a handler has asked for it, the game ended.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/geometry.h"
#include "ui/image/image.h"
#include "ui/view.h"
#include "ui/web/control_painter.h"
#include "ui/web/page_js.h"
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

    // --- Files of the site fetched after the first frame (the large pictures) -------
    // What to do when the page has one: told after the first frame, between inputs.
    void on_site_file(std::function<void(std::string_view name)> arrived) {
        site_file_arrived_ = std::move(arrived);
    }
    // Fetches a file in the background, once the first frame is on the screen.
    static void fetch_site_file(std::string_view name) { js::fetch_site_file(name); }
    // The file's bytes if the page has them, else none.
    static Bytes site_file(std::string_view name);
    // Suspends the running call until the page has the file (the board shows how far the
    // download is, and after a failure tries again at the next press) and returns it.
    Bytes wait_for_site_file(std::string_view name);
    void site_file_arrived(std::string_view name);
    // Waits for the faces, raises the window-created event, paints the first frame and
    // opens the page to input.
    void show(const std::function<void()>& create);

    // --- The page's input, in client pixels --------------------------------------
    enum class PointerInput { press = 0, release = 1, move = 2, leave = 3 };
    // `finger`: the pointer is a touch, which hits what lies within a fingertip.
    void pointer(PointerInput what, Point p, bool finger);
    void list_pointer(PointerInput what, Point p);
    void list_dismissed();
    void key(Key k, bool repeated);
    void focus(bool focused);
    void timer(int id);
    // The board's scale: CSS pixels per client pixel and device pixels per CSS pixel;
    // `work_area` is the viewport in client pixels.
    void resize(double scale, double ratio, const Rect& work_area);
    void perform(int control, int action);
    // A screen reader picks an item of a list.
    void pick(int control, int item);

    // Shows what the last input changed. Runs after each input and before a handler is
    // suspended.
    void flush();

    // --- View ----------------------------------------------------------------------
    void invalidate(const Rect& area) override;
    void pictures_changed() override {}
    void list_opened(const Control& combo) override;
    void list_closed() override;
    void list_highlight_changed() override { list_dirty_ = true; }
    void reader_view_changed() override { reader_dirty_ = true; }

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
    bool reader_dirty_ = false;  // what a screen reader is told may have changed
    // What the screen reader's mirror was last told.
    std::string mirrored_;
    std::function<void(std::string_view)> site_file_arrived_;
};

}  // namespace ui::web
