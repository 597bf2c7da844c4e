// Start press: deal the 36 pictures in random order, show the first n² and keep one as
// the question. Answer press: show the question, hide the pictures, wait for a tile.
#include "game/turn.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "assets/render_picture.h"
#include "game/tiles.h"

namespace game {
namespace {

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
    if (const auto n = board_size(w["组合框1"].current_item())) {
        const int active = *n * *n;
        const std::vector<std::int32_t> cards = deal(rt);
        auto card = [&](int i) { return cards[static_cast<std::size_t>(i - 1)]; };

        for (int i = 1; i <= active; ++i) {
            w[picture_name(i)].set_picture(assets::render_picture(group, card(i)));
        }
        for (int i = 1; i <= active; ++i) w[label_name(i)].set_tag(ui::to_text(card(i)));
        w["答案标签"].set_caption("");
        const int question = rt.random(1, active);
        w["文本答案"].set_caption(ui::to_text(card(question)));
        w["答案图"].set_picture(assets::render_picture(group, card(question)));
        w["答案图"].set_visible(false);
        for (int i = 1; i <= active; ++i) w[picture_name(i)].set_visible(true);
    }
    w["开始"].set_caption("回答");
}

void answer(ui::Window& w) {
    w["答案图"].set_visible(true);
    w["开始"].set_caption("开始");
    if (const auto n = board_size(w["组合框1"].current_item())) {
        w["开始"].set_disabled(true);
        for (int i = 1; i <= *n * *n; ++i) w[picture_name(i)].set_visible(false);
    }
}

}  // namespace

void press_start(ui::Runtime& rt, ui::ByteSpan group) {
    if (ui::text_equal(rt.window["开始"].caption(), "开始")) {
        start_turn(rt, group);
    } else {
        answer(rt.window);
    }
}

}  // namespace game
