/*
 * Connects the control model to the browser page in both directions. The page calls the exported
 * functions at the end, which go through one helper that passes the input to the current Page and
 * then flushes. While the model handles input it calls back through the view methods, which mostly
 * just note what is out of date. The flush then paints the board and the open list, updates the
 * screen reader's mirror and, once asked for, ends the game. Drawing waits until show has run, and
 * stops for good after the end.
 */
#include "ui/web/page.h"

#include <emscripten.h>

#include <cmath>

#include "names/texts.h"
#include "ui/accessibility.h"
#include "ui/draw_commands.h"
#include "ui/web/fonts.h"
#include "ui/web/mirror.h"
#include "ui/web/page_js.h"

namespace ui::web {
namespace {

// The least a target a finger must hit should measure, in CSS pixels.
constexpr double fingertip_css_px = 44;

// The page the exports feed: there is one.
Page* the_page = nullptr;

// An empty rectangle counts as nothing, so the first area noted after a paint is taken as it is.
// Otherwise the result is the box round both: 10 by 10 at (0, 0) and 10 by 10 at (20, 5) give 30
// by 15 at (0, 0).
Rect united(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left,
            std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace

Page::Page(Window& window) : window_(window), services_([this] { flush(); }), painter_(window) {
    js::start(window.client_width(), window.client_height(), window.title());
    js::notice_texts("{\"loading\":" + json_string(texts::pictures_loading) +
                     ",\"network\":" + json_string(texts::pictures_network) +
                     ",\"stalled\":" + json_string(texts::pictures_stalled) +
                     ",\"server\":" + json_string(texts::pictures_server) +
                     ",\"retry\":" + json_string(texts::retry) + "}");
    const js::Layout layout = js::layout();
    scale_ = layout.scale;
    ratio_ = layout.ratio;
    work_area_ = layout.work_area;
    // From here the window can call this view, so the scale and work area, which placing a list
    // needs, are set before.
    window.connect(services_, *this);
    // Set last: until then the exports find no page and do nothing.
    the_page = this;
}

Page* Page::current() {
    return the_page;
}

void Page::set_hand_cursor(const Cursor& cursor) {
    const Image& image = cursor.image;
    // Without an image the cursor stays as the page has it.
    if (image.width <= 0 || image.height <= 0) return;
    js::hand_cursor(image.pixels.data(), image.width, image.height, cursor.hot_x, cursor.hot_y);
}

void Page::show(const std::function<void()>& create) {
    // The first frame comes with its faces, so the text never shows in a stand-in face.
    js::load_fonts();
    // Flushes during creation paint nothing, as shown_ is still false. The whole client area is
    // then marked and painted in one go.
    create();
    shown_ = true;
    dirty_ = {0, 0, window_.client_width(), window_.client_height()};
    reader_dirty_ = true;
    flush();
    js::ready();
}

Bytes Page::site_file(std::string_view name) {
    const int size = js::site_file_size(name);
    // A negative size means the file is not there. The caller gets empty bytes for that, just as
    // for a file of length 0.
    if (size < 0) return {};
    Bytes bytes(static_cast<std::size_t>(size));
    js::copy_site_file(name, bytes.data());
    return bytes;
}

Bytes Page::wait_for_site_file(std::string_view name) {
    if (js::site_file_size(name) < 0) {
        // The board shows what the handler has done so far while it waits.
        flush();
        js::wait_for_site_file(name);
    }
    // The size is asked for again after the wait, so a file that still is not there gives empty
    // bytes.
    return site_file(name);
}

void Page::site_file_arrived(std::string_view name) {
    if (site_file_arrived_) site_file_arrived_(name);
}

void Page::pointer(PointerInput what, Point p, bool finger) {
    // A finger's touch, a fingertip across, in client pixels at the board's scale.
    window_.set_touch_size(finger ? static_cast<int>(std::ceil(fingertip_css_px / scale_)) : 0);
    // The touch size was set first, because the calls below may use it to find the control hit. At
    // scale 1.5 a finger counts as 30 client pixels (44 / 1.5, rounded up), at 0.5 as 88; a mouse
    // sets it back to 0.
    switch (what) {
        case PointerInput::press:
            window_.press(p);
            break;
        case PointerInput::release:
            window_.release(p);
            break;
        case PointerInput::move:
            window_.move(p);
            break;
        case PointerInput::leave:
            window_.pointer_left();
            return;
    }
    // Asked after the input was handled, since a press or release may have changed what lies under
    // the pointer.
    js::set_pointer(window_.pointer_at(p) == Pointer::hand);
}

void Page::list_pointer(PointerInput what, Point p) {
    const Control* combo = window_.open_list();
    if (!combo) return;
    // The point is relative to the list's own corner, hence a rectangle at (0, 0) with just the
    // size of the list's place.
    const int row = list_row_at(window_, *combo, p, {0, 0, list_place_.width, list_place_.height},
                                ControlPainter::measurer());
    switch (what) {
        case PointerInput::press:
            window_.list_pointer_pressed(row);
            break;
        case PointerInput::release:
            window_.list_pointer_released(row);
            break;
        case PointerInput::move:
            window_.list_pointer_moved(row);
            break;
        case PointerInput::leave:
            break;
    }
}

void Page::list_dismissed() {
    // The model may have closed the list already by the time the page reports the dismissal.
    if (window_.open_list()) window_.close_list();
}

void Page::key(Key k, bool repeated) {
    window_.key(k, repeated);
}

void Page::focus(bool focused) {
    window_.set_focused(focused);
}

void Page::timer(int id) {
    services_.tick(id);
}

void Page::resize(double scale, double ratio, const Rect& work_area) {
    scale_ = scale;
    ratio_ = ratio;
    work_area_ = work_area;
    // The canvas was resized, which clears it.
    dirty_ = {0, 0, window_.client_width(), window_.client_height()};
    list_dirty_ = true;
    // The mirror's elements lie over the controls at the new scale: all are placed again.
    mirrored_.clear();
    reader_dirty_ = true;
}

void Page::perform(int control, int action) {
    const Control* c = control_of(window_, control);
    // Both numbers come from the page. The range is tested before the cast, and the test relies on
    // close_list being the last action: one added after it would be refused here.
    if (!c || action < 0 || action > static_cast<int>(AccessibleAction::close_list)) return;
    ui::perform(window_, *c, static_cast<AccessibleAction>(action));
}

void Page::pick(int control, int item) {
    if (const Control* c = control_of(window_, control)) ui::pick(window_, *c, item);
}

void Page::invalidate(const Rect& area) {
    // One box round all areas is kept, so two small changes in opposite corners repaint everything
    // between them.
    dirty_ = united(dirty_, area);
}

void Page::list_opened(const Control& combo) {
    // The list is placed in window coordinates within the work area, but its rows are laid out
    // from (0, 0), because it has a surface of its own.
    list_place_ = list_place(window_, combo, window_.client_rect(combo), work_area_, 1,
                             ControlPainter::measurer());
    js::list_at(list_place_,
                list_rows(window_, combo, {0, 0, list_place_.width, list_place_.height},
                          ControlPainter::measurer()));
    list_dirty_ = true;
}

void Page::list_closed() {
    // The empty place with no rows is what tells the page that no list is open.
    list_place_ = {};
    list_dirty_ = false;
    js::list_at(list_place_, {});
}

// Brings the page up to date with the model, and may run in the middle of a handler, as when it
// waits for a file. Each mark is cleared before its work starts, so a change noted during that
// work is kept for the next flush.
void Page::flush() {
    if (!shown_ || ended_) return;
    if (dirty_.width > 0 && dirty_.height > 0) {
        const Rect dirty = dirty_;
        dirty_ = {};
        paint_board(dirty);
    }
    if (list_dirty_ && window_.open_list()) {
        list_dirty_ = false;
        paint_list();
    }
    // The mirror is looked at again after the paint, so that it tells what shows.
    if (reader_dirty_) {
        reader_dirty_ = false;
        tell_screen_reader();
    }
    // In a flush from inside a handler, handling() is still true and the end is put off to a later
    // flush.
    if (services_.close_requested() && !window_.handling()) {
        // The handler that asked for the end has returned: the game goes.
        ended_ = true;
        // The timers are stopped before the closing notice, so that no tick runs behind it.
        services_.stop_all();
        js::end(texts::game_ended, texts::play_again);
    }
}

void Page::paint_board(const Rect& dirty) {
    // Chooses the surface and its scale for the commands that follow, so it must come before
    // execute.
    js::begin(js::Surface::board, device_scale());
    painter_.execute(draw_commands(window_, dirty, ControlPainter::measurer()), device_scale());
}

void Page::paint_list() {
    js::begin(js::Surface::list, device_scale());
    painter_.execute(
        list_commands(window_, *window_.open_list(), {0, 0, list_place_.width, list_place_.height},
                      ControlPainter::measurer()),
        device_scale());
}

void Page::tell_screen_reader() {
    std::string now = mirror_json(window_);
    // Equal text means nothing new to tell, so the page's elements are not touched. After a resize
    // the kept text is empty, which never equals the JSON, at least "[]", and the mirror is sent
    // again.
    if (now == mirrored_) return;
    mirrored_ = std::move(now);
    js::mirror(mirrored_);
}

}  // namespace ui::web

// --- The exports the page calls, one at a time (page.js keeps them apart) -------------

namespace {

ui::Point client_point(double x, double y) {
    // Rounded down, not towards zero: -0.5 becomes -1, outside the board, where a plain cast would
    // give 0, its first pixel.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// Flushing once after the input gathers all the changes it caused into one paint. Input that comes
// before there is a page is dropped.
template <typename Input>
void run(Input&& input) {
    ui::web::Page* page = ui::web::Page::current();
    if (!page) return;
    input(*page);
    page->flush();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void stf_pointer(int what, double x, double y, int finger) {
    run([&](ui::web::Page& p) {
        // The number is cast as it comes, so the page must count in the order of PointerInput.
        p.pointer(static_cast<ui::web::Page::PointerInput>(what), client_point(x, y), finger != 0);
    });
}

EMSCRIPTEN_KEEPALIVE void stf_list_pointer(int what, double x, double y) {
    run([&](ui::web::Page& p) {
        p.list_pointer(static_cast<ui::web::Page::PointerInput>(what), client_point(x, y));
    });
}

EMSCRIPTEN_KEEPALIVE void stf_list_dismiss() {
    run([](ui::web::Page& p) { p.list_dismissed(); });
}

EMSCRIPTEN_KEEPALIVE void stf_key(int key, int repeated) {
    // The position in this table is the number the page sends: 0 is tab, 3 enter, 6 down.
    // Reordering it changes what the keys do; a number outside it is ignored.
    static constexpr ui::Key keys[] = {ui::Key::tab,   ui::Key::backtab, ui::Key::space,
                                       ui::Key::enter, ui::Key::escape,  ui::Key::up,
                                       ui::Key::down};
    if (key < 0 || key >= static_cast<int>(std::size(keys))) return;
    run([&](ui::web::Page& p) { p.key(keys[key], repeated != 0); });
}

EMSCRIPTEN_KEEPALIVE void stf_focus(int focused) {
    run([&](ui::web::Page& p) { p.focus(focused != 0); });
}

EMSCRIPTEN_KEEPALIVE void stf_timer(int id) {
    run([&](ui::web::Page& p) { p.timer(id); });
}

EMSCRIPTEN_KEEPALIVE void stf_resize(double scale, double ratio, double left, double top,
                                     double width, double height) {
    run([&](ui::web::Page& p) {
        p.resize(scale, ratio, ui::web::js::work_area(left, top, width, height));
    });
}

EMSCRIPTEN_KEEPALIVE void stf_site_file(const char* name) {
    // A null name becomes an empty text, because a string_view must not be made from a null
    // pointer.
    run([&](ui::web::Page& p) { p.site_file_arrived(name ? name : ""); });
}

// The control number is the id that mirror_json wrote for it, its index in the window.
EMSCRIPTEN_KEEPALIVE void stf_perform(int control, int action) {
    run([&](ui::web::Page& p) { p.perform(control, action); });
}

EMSCRIPTEN_KEEPALIVE void stf_pick(int control, int item) {
    run([&](ui::web::Page& p) { p.pick(control, item); });
}

}  // extern "C"
