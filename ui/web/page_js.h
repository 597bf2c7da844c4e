// The page's side of the browser backend, as the C++ side calls it: every call into
// JavaScript goes through here (page.js defines what they do).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/geometry.h"

namespace ui::web::js {

// --- The page ---------------------------------------------------------------------
// Makes the board's elements in the page (the canvas, the controls' mirror, the list)
// for a client area of width × height, and lays them out.
void start(int width, int height, std::string_view title);
// How the board is laid out: CSS pixels per client pixel, device pixels per CSS pixel,
// and the viewport in client pixels.
struct Layout {
    double scale = 1;
    double ratio = 1;
    Rect work_area;
};
Layout layout();
// The viewport's edges in client pixels as whole pixels that cover it.
Rect work_area(double left, double top, double width, double height);
// What the board's notice says while a deal waits for the pictures and after they failed:
// a JSON object {loading, network, stalled, server, retry}.
void notice_texts(std::string_view json);
// Suspends until the faces the game draws in have loaded.
void load_fonts();
// The first frame is painted: the page takes input from now on.
void ready();
// The game has ended: the page says so and offers a new game.
void end(std::string_view message, std::string_view again);

// --- Drawing, in client pixels on the chosen surface -------------------------------
enum class Surface { board = 0, list = 1 };
// Starts drawing on a surface whose device pixels are `scale` per client pixel.
void begin(Surface surface, double scale);
void fill(const Rect& r, Colour colour);
// A line one pixel wide inside the rectangle.
void frame(const Rect& r, Colour colour);
void round_rect(const Rect& r, int radius, Colour fill, Colour stroke);
void dotted(const Rect& r, Colour colour);
void check_mark(int x, int y, int size, Colour colour);
void chevron(int x, int y, Colour colour);
// Drawing keeps inside the rectangle until unclip().
void clip(const Rect& r);
void unclip();
void text(std::string_view utf8, int x, int baseline, const std::string& font, Colour colour);
// Premultiplied 0xAARRGGBB pixels at a device pixel, one to one.
void picture(const std::uint32_t* pixels, int width, int height, int device_x, int device_y);

// --- Measuring ----------------------------------------------------------------------
struct Metrics {
    int ascent = 0;
    int descent = 0;
};
Metrics font_metrics(const std::string& font);
// Where each of `count` code points of `utf8` ends, from its start, into `ends`.
void text_ends(const std::string& font, std::string_view utf8, int* ends, int count);

// --- The pointer, the list, timers, the question, the mirror ------------------------
void hand_cursor(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y);
void set_pointer(bool hand);
// The open list's place in client pixels and its rows in the list's own; an empty place
// hides it.
void list_at(const Rect& place, const std::vector<Rect>& rows);
void start_timer(int id, int period_ms);
void stop_timer(int id);
// Suspends until the question is answered: true for Yes.
bool ask(std::string_view title, std::string_view text, std::string_view yes, std::string_view no);
// The controls a screen reader finds, as page.js's mirror() reads them.
void mirror(const std::string& json);
// Milliseconds since 1970, from the page's monotonic clock.
double now_ms();

// --- Files of the site fetched after the first frame ---------------------------------
// Fetches the file in the background, once the first frame is on the screen, unless the
// page has it or is at it.
void fetch_site_file(std::string_view name);
// The file's size if the page has it, checked against the release's list; -1 if not.
int site_file_size(std::string_view name);
// Suspends until the page has the file, and returns its size. Meanwhile the page shows
// how far the download is; a failure it shows too, and tries again at the next press.
int wait_for_site_file(std::string_view name);
// Copies the file the page has into `out` (site_file_size bytes); the page lets it go.
void copy_site_file(std::string_view name, std::uint8_t* out);

}  // namespace ui::web::js
