// Board geometry, size selection and the initial layout.
#include "game/board.h"

#include "game/tiles.h"

namespace game {
namespace {

// Calls `write` for labels 1..count, then picture boxes 1..count.
template <typename Write>
void each_tile_control(ui::Window& w, int count, Write write) {
    for (int i = 1; i <= count; ++i) write(w[label_name(i)], i);
    for (int i = 1; i <= count; ++i) write(w[picture_name(i)], i);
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
    for (int i = 1; i <= tile_count; ++i) w[label_name(i)].set_visible(i <= active);
    for (int i = 1; i <= tile_count; ++i) w[picture_name(i)].set_visible(i <= active);
}

void select_size(ui::Window& w) {
    const auto n = board_size(w["组合框1"].current_item());
    if (!n) return;
    lay_out_board(w, *n);

    const int active = *n * *n;
    for (int i = 1; i <= active; ++i) w[label_name(i)].set_caption("");
    for (int i = 1; i <= active; ++i) w[picture_name(i)].set_picture(ui::ByteSpan{});
    w["开始"].set_caption("开始");
    w["答案图"].set_visible(false);
    // Every other write above brings the board to Ready; so must the button, or a size
    // chosen while it is disabled for an answer would leave nothing to press.
    w["开始"].set_disabled(false);
}

void initial_layout(ui::Window& w) {
    lay_out_board(w, 3);
    for (int i = 1; i <= tile_count; ++i) w[label_name(i)].set_caption("");
}

}  // namespace game
