// Board geometry, size selection and the initial layout.
#include "game/board.h"

#include "game/board_size.h"
#include "names/controls.h"
#include "names/texts.h"

namespace game {
namespace {

using names::tile_count;
using names::tile_label;
using names::tile_picture;

// Calls `write` for labels 1..count, then picture boxes 1..count.
template <typename Write>
void each_tile_control(ui::Window& w, int count, Write write) {
    for (int i = 1; i <= count; ++i) write(w[tile_label(i)], i);
    for (int i = 1; i <= count; ++i) write(w[tile_picture(i)], i);
}

}  // namespace

void lay_out_board(ui::Window& w, int n) {
    const int cell = board_extent / n;
    const int active = n * n;
    auto left = [&](int i) { return board_origin + (i - 1) % n * cell; };
    auto top = [&](int i) { return board_origin + (i - 1) / n * cell; };

    each_tile_control(w, active, [&](ui::Control& c, int) { c.set_width(cell); });
    each_tile_control(w, active, [&](ui::Control& c, int) { c.set_height(cell); });
    each_tile_control(w, active, [&](ui::Control& c, int i) { c.set_left(left(i)); });
    each_tile_control(w, active, [&](ui::Control& c, int i) { c.set_top(top(i)); });
    for (int i = 1; i <= tile_count; ++i) w[tile_label(i)].set_visible(i <= active);
    for (int i = 1; i <= tile_count; ++i) w[tile_picture(i)].set_visible(i <= active);
}

void select_size(ui::Window& w) {
    const auto n = board_size(w[names::size_list].current_item());
    if (!n) return;
    lay_out_board(w, *n);

    const int active = *n * *n;
    for (int i = 1; i <= active; ++i) w[tile_label(i)].set_caption("");
    for (int i = 1; i <= active; ++i) w[tile_picture(i)].set_picture({});
    w[names::start].set_caption(texts::start);
    w[names::question_picture].set_visible(false);
    // Every other write above brings the board to Ready; so must the button, or a size
    // chosen while it is disabled for an answer would leave nothing to press.
    w[names::start].set_disabled(false);
}

void initial_layout(ui::Window& w) {
    lay_out_board(w, 3);
    for (int i = 1; i <= tile_count; ++i) w[tile_label(i)].set_caption("");
}

}  // namespace game
