// Start press: deal the 36 pictures in random order, show the first n² and keep one as
// the question. Answer press: show the question, hide the pictures, wait for a tile.
#include "game/turn.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "assets/render_picture.h"
#include "game/board_size.h"
#include "names/controls.h"
#include "names/texts.h"

namespace game {
namespace {

using names::tile_count;
using names::tile_label;
using names::tile_picture;

// Every picture number 1..36 once, in the order the random draws first produce them.
std::vector<std::int32_t> deal(ui::Runtime& rt) {
    std::vector<std::int32_t> cards;
    cards.reserve(tile_count);
    while (cards.size() < static_cast<std::size_t>(tile_count)) {
        const std::int32_t r = rt.random(1, tile_count);
        if (std::find(cards.begin(), cards.end(), r) == cards.end()) cards.push_back(r);
    }
    return cards;
}

void start_turn(ui::Runtime& rt, ui::ByteSpan group) {
    ui::Window& w = rt.window;
    if (const auto n = board_size(w[names::size_list].current_item())) {
        const int active = *n * *n;
        const std::vector<std::int32_t> cards = deal(rt);
        auto card = [&](int i) { return cards[static_cast<std::size_t>(i - 1)]; };

        for (int i = 1; i <= active; ++i) {
            w[tile_picture(i)].set_picture(assets::render_picture(group, card(i)));
        }
        for (int i = 1; i <= active; ++i) w[tile_label(i)].set_tag(ui::to_text(card(i)));
        w[names::verdict].set_caption("");
        const int question = rt.random(1, active);
        w[names::question_text].set_caption(ui::to_text(card(question)));
        w[names::question_picture].set_picture(assets::render_picture(group, card(question)));
        w[names::question_picture].set_visible(false);
        for (int i = 1; i <= active; ++i) w[tile_picture(i)].set_visible(true);
    }
    w[names::start].set_caption(texts::answer);
}

void answer(ui::Window& w) {
    w[names::question_picture].set_visible(true);
    w[names::start].set_caption(texts::start);
    if (const auto n = board_size(w[names::size_list].current_item())) {
        w[names::start].set_disabled(true);
        for (int i = 1; i <= *n * *n; ++i) w[tile_picture(i)].set_visible(false);
    }
}

}  // namespace

void press_start(ui::Runtime& rt, ui::ByteSpan group) {
    if (rt.window[names::start].caption() == texts::start) {
        start_turn(rt, group);
    } else {
        answer(rt.window);
    }
}

}  // namespace game
