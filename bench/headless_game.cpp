// Driving the headless main window for benchmarks.
#include "headless_game.h"

namespace bench {

HeadlessGame::HeadlessGame() {
    main.create();
    click("组合框1");
    w.choose_item(3);  // 6x6
}

void HeadlessGame::click(const char* name) {
    const ui::Rect r = w.client_rect(w[name]);
    const ui::Point centre{r.left + r.width / 2, r.top + r.height / 2};
    w.press(centre);
    w.release(centre);
}

void HeadlessGame::start_press() {
    // The caption is the phase: "开始" makes the next press a Start press.
    w["开始"].set_caption("开始");
    click("开始");
}

}  // namespace bench
