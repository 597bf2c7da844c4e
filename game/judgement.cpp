// Compares the tile's picture number with the question and shows the verdict.
#include "game/judgement.h"

#include "game/tiles.h"

namespace game {

void judge_tile(ui::Window& w, int i) {
    ui::Control& verdict = w["答案标签"];
    if (ui::text_equal(verdict.caption(), verdict_right)) return;

    const bool right = ui::text_equal(w[label_name(i)].tag(), w["文本答案"].caption());
    w[picture_name(i)].set_visible(true);
    verdict.set_visible(true);
    verdict.set_caption(right ? verdict_right : verdict_wrong);
    verdict.set_text_colour(right ? ui::rgb(255, 0, 0) : ui::rgb(0, 0, 0));
    w["开始"].set_disabled(false);
}

}  // namespace game
