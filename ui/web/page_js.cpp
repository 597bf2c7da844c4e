/*
 * Carries the calls of ui::web::js into the page's global STF object. The public functions break
 * rectangles, views and colours down into plain numbers and addresses and hand them to the
 * wrappers in the anonymous namespace, whose bodies run as JavaScript and read strings back out of
 * the program's memory. Loading the faces, asking the question and waiting for a site file are
 * asynchronous, so they suspend the C++ caller until the page's promise settles; the others return
 * directly. No state is kept on this side: the current surface, the clip, the timers and the files
 * belong to STF.
 */
#include "ui/web/page_js.h"

#include <emscripten.h>

#include <cmath>

namespace ui::web::js {
namespace {

// clang-format off
EM_JS(void, js_start, (int width, int height, const char* title, int title_size), {
    STF.start(width, height, UTF8ToString(title, title_size));
});
// Writes six doubles from `out` on. HEAPF64 is indexed in doubles, not bytes, hence the shift by
// 3: address 4096 is element 512.
EM_JS(void, js_layout, (double* out), {
    var at = STF.layout();
    for (var i = 0; i < 6; ++i) HEAPF64[(out >> 3) + i] = at[i];
});
EM_ASYNC_JS(void, js_load_fonts, (), {
    await STF.loadFonts();
});
EM_JS(void, js_ready, (), { STF.ready(); });
EM_JS(void, js_notice_texts, (const char* json, int size), {
    STF.noticeTexts = JSON.parse(UTF8ToString(json, size));
});
EM_JS(void, js_end, (const char* message, int message_size, const char* again, int again_size), {
    STF.end(UTF8ToString(message, message_size), UTF8ToString(again, again_size));
});
EM_JS(void, js_begin, (int surface, double scale), { STF.begin(surface, scale); });
EM_JS(void, js_fill, (int x, int y, int w, int h, unsigned colour), {
    STF.fill(x, y, w, h, colour);
});
EM_JS(void, js_frame, (int x, int y, int w, int h, unsigned colour), {
    STF.frame(x, y, w, h, colour);
});
EM_JS(void, js_round_rect, (int x, int y, int w, int h, int radius, unsigned fill,
                            unsigned stroke), {
    STF.roundRect(x, y, w, h, radius, fill, stroke);
});
EM_JS(void, js_dotted, (int x, int y, int w, int h, unsigned colour), {
    STF.dotted(x, y, w, h, colour);
});
EM_JS(void, js_check_mark, (int x, int y, int size, unsigned colour), {
    STF.checkMark(x, y, size, colour);
});
EM_JS(void, js_chevron, (int x, int y, unsigned colour), { STF.chevron(x, y, colour); });
EM_JS(void, js_clip, (int x, int y, int w, int h), { STF.clip(x, y, w, h); });
EM_JS(void, js_unclip, (), { STF.unclip(); });
// `text` comes from a view, which need not end in a zero byte, so its length travels with it.
// `font` comes from a std::string's c_str() and is read up to its zero.
EM_JS(void, js_text, (const char* text, int size, int x, int baseline, const char* font,
                      unsigned colour), {
    STF.drawText(UTF8ToString(text, size), x, baseline, UTF8ToString(font), colour);
});
EM_JS(void, js_picture, (const void* pixels, int width, int height, int x, int y), {
    STF.picture(pixels, width, height, x, y);
});
EM_JS(void, js_font_metrics, (const char* font, int* out), {
    STF.fontMetrics(UTF8ToString(font), out);
});
EM_JS(void, js_text_ends, (const char* font, const char* text, int size, int* out, int count), {
    STF.textEnds(UTF8ToString(font), UTF8ToString(text, size), out, count);
});
EM_JS(void, js_hand_cursor, (const void* pixels, int width, int height, int hot_x, int hot_y), {
    STF.handCursor(pixels, width, height, hot_x, hot_y);
});
EM_JS(void, js_set_pointer, (int hand), { STF.setPointer(hand); });
EM_JS(void, js_list_at, (int x, int y, int w, int h, const char* rows, int rows_size), {
    STF.listAt(x, y, w, h, JSON.parse(UTF8ToString(rows, rows_size)));
});
EM_JS(void, js_start_timer, (int id, int period), { STF.startTimer(id, period); });
EM_JS(void, js_stop_timer, (int id), { STF.stopTimer(id); });
// The four strings are decoded before the wait begins; what comes back across it is a number.
EM_ASYNC_JS(int, js_ask, (const char* title, int title_size, const char* text, int text_size,
                          const char* yes, int yes_size, const char* no, int no_size), {
    return await STF.ask(UTF8ToString(title, title_size), UTF8ToString(text, text_size),
                         UTF8ToString(yes, yes_size), UTF8ToString(no, no_size));
});
EM_JS(void, js_mirror, (const char* json, int size), { STF.mirror(UTF8ToString(json, size)); });
// timeOrigin is the moment the page's clock began and now() the time since then, with fractions,
// so setting the system clock while the page is open does not make this sum jump.
EM_JS(double, js_now, (), { return performance.timeOrigin + performance.now(); });
EM_JS(void, js_fetch_site_file, (const char* name, int size), {
    STF.files.fetchLater(UTF8ToString(name, size));
});
EM_JS(int, js_site_file_size, (const char* name, int size), {
    return STF.files.size(UTF8ToString(name, size));
});
EM_ASYNC_JS(int, js_wait_for_site_file, (const char* name, int size), {
    return await STF.files.wait(UTF8ToString(name, size));
});
EM_JS(void, js_copy_site_file, (const char* name, int size, void* out), {
    STF.files.copy(UTF8ToString(name, size), out);
});
// clang-format on

int size_of(std::string_view s) {
    // The wrappers take lengths as int, so a view has to be shorter than 2^31 bytes.
    return static_cast<int>(s.size());
}

}  // namespace

void start(int width, int height, std::string_view title) {
    js_start(width, height, title.data(), size_of(title));
}
Layout layout() {
    // The order is the one STF.layout() fills in: scale, ratio, then the viewport's left, top,
    // width and height, still fractional until work_area() rounds them.
    double at[6] = {1, 1, 0, 0, 0, 0};
    js_layout(at);
    return {at[0], at[1], work_area(at[2], at[3], at[4], at[5])};
}
// Rounds the edges, not the size. With left 10.6 and width 99.6 the right edge is 110.2, so the
// result runs from 10 to 111 and is 101 wide; rounding the width alone would give 100 and end at
// 110, short of the edge. floor, unlike a plain cast, also takes a left of -0.5 outwards to -1.
Rect work_area(double left, double top, double width, double height) {
    const int l = static_cast<int>(std::floor(left));
    const int t = static_cast<int>(std::floor(top));
    return {l, t, static_cast<int>(std::ceil(left + width)) - l,
            static_cast<int>(std::ceil(top + height)) - t};
}
void load_fonts() {
    js_load_fonts();
}
void ready() {
    js_ready();
}
void notice_texts(std::string_view json) {
    js_notice_texts(json.data(), size_of(json));
}
void end(std::string_view message, std::string_view again) {
    js_end(message.data(), size_of(message), again.data(), size_of(again));
}
// The drawing calls that follow name no surface, so this has to come first. The enum's values
// cross as plain numbers and must stay in step with the page's script.
void begin(Surface surface, double scale) {
    js_begin(static_cast<int>(surface), scale);
}
void fill(const Rect& r, Colour colour) {
    js_fill(r.left, r.top, r.width, r.height, colour);
}
void frame(const Rect& r, Colour colour) {
    js_frame(r.left, r.top, r.width, r.height, colour);
}
void round_rect(const Rect& r, int radius, Colour fill, Colour stroke) {
    js_round_rect(r.left, r.top, r.width, r.height, radius, fill, stroke);
}
void dotted(const Rect& r, Colour colour) {
    js_dotted(r.left, r.top, r.width, r.height, colour);
}
void check_mark(int x, int y, int size, Colour colour) {
    js_check_mark(x, y, size, colour);
}
void chevron(int x, int y, Colour colour) {
    js_chevron(x, y, colour);
}
void clip(const Rect& r) {
    js_clip(r.left, r.top, r.width, r.height);
}
void unclip() {
    js_unclip();
}
void text(std::string_view utf8, int x, int baseline, const std::string& font, Colour colour) {
    js_text(utf8.data(), size_of(utf8), x, baseline, font.c_str(), colour);
}
void picture(const std::uint32_t* pixels, int width, int height, int device_x, int device_y) {
    js_picture(pixels, width, height, device_x, device_y);
}
Metrics font_metrics(const std::string& font) {
    int out[2] = {0, 0};
    js_font_metrics(font.c_str(), out);
    return {out[0], out[1]};
}
// `ends` needs room for `count` ints. The count is in code points while the length passed is in
// bytes: an é is two bytes of `utf8` but takes one entry.
void text_ends(const std::string& font, std::string_view utf8, int* ends, int count) {
    js_text_ends(font.c_str(), utf8.data(), size_of(utf8), ends, count);
}
void hand_cursor(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y) {
    js_hand_cursor(pixels, width, height, hot_x, hot_y);
}
void set_pointer(bool hand) {
    js_set_pointer(hand ? 1 : 0);
}
// Sends the rows as JSON text, since their number varies. Rows {0, 0, 120, 18} and {0, 18, 120,
// 18} become [[0,0,120,18],[0,18,120,18]]; no rows give [], which still parses.
void list_at(const Rect& place, const std::vector<Rect>& rows) {
    std::string json = "[";
    for (const Rect& r : rows) {
        // Only the opening bracket makes the size 1, so a longer string already holds a row and
        // needs a comma.
        if (json.size() > 1) json += ',';
        json += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' +
                std::to_string(r.width) + ',' + std::to_string(r.height) + ']';
    }
    json += ']';
    js_list_at(place.left, place.top, place.width, place.height, json.data(), size_of(json));
}
void start_timer(int id, int period_ms) {
    js_start_timer(id, period_ms);
}
void stop_timer(int id) {
    js_stop_timer(id);
}
bool ask(std::string_view title, std::string_view text, std::string_view yes, std::string_view no) {
    return js_ask(title.data(), size_of(title), text.data(), size_of(text), yes.data(),
                  size_of(yes), no.data(), size_of(no)) != 0;
}
void mirror(const std::string& json) {
    js_mirror(json.data(), size_of(json));
}
double now_ms() {
    return js_now();
}
void fetch_site_file(std::string_view name) {
    js_fetch_site_file(name.data(), size_of(name));
}
int site_file_size(std::string_view name) {
    return js_site_file_size(name.data(), size_of(name));
}
int wait_for_site_file(std::string_view name) {
    return js_wait_for_site_file(name.data(), size_of(name));
}
// `out` must already have room for the whole file, so its size is asked for first, through
// site_file_size() or wait_for_site_file().
void copy_site_file(std::string_view name, std::uint8_t* out) {
    js_copy_site_file(name.data(), size_of(name), out);
}

}  // namespace ui::web::js
