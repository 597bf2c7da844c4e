// Compares the tile's picture number with the question and shows the verdict.
#include "game/judgement.h"

#include "names/controls.h"
#include "names/texts.h"

namespace game {

void judge_tile(ui::Window& w, int i) {
    ui::Control& verdict = w[names::verdict];
    if (verdict.caption() == texts::right) return;

    const bool right = w[names::tile_label(i)].tag() == w[names::question_text].caption();
    w[names::tile_picture(i)].set_visible(true);
    verdict.set_visible(true);
    verdict.set_caption(right ? texts::right : texts::wrong);
    verdict.set_text_colour(right ? ui::rgb(255, 0, 0) : ui::rgb(0, 0, 0));
    w[names::start].set_disabled(false);
}

}  // namespace game
