// Driving the headless main window for benchmarks.
#include "headless_game.h"

#include "names/controls.h"
#include "names/texts.h"

namespace bench {

HeadlessGame::HeadlessGame() {
    w.connect(platform, platform);
    main.create();
    click(names::size_list);
    w.choose_item(3);  // 6x6
}

void HeadlessGame::click(std::string_view name) {
    const ui::Rect r = w.client_rect(w[name]);
    const ui::Point centre{r.left + r.width / 2, r.top + r.height / 2};
    w.press(centre);
    w.release(centre);
}

void HeadlessGame::start_press() {
    // The caption is the phase: texts::start makes the next press a Start press.
    w[names::start].set_caption(texts::start);
    click(names::start);
}

}  // namespace bench
