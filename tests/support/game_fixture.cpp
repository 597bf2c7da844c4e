// Driving the headless main window the way a player does.
#include "game_fixture.h"

#include "game/tiles.h"

namespace testing_support {

GameFixture::GameFixture(int preface_draw, std::int64_t stream) : random(stream) {
    platform.window = &w;
    random.script.push_back(preface_draw);
    main.create();
}

ui::Point GameFixture::centre(const std::string& name) const {
    const ui::Rect r = w.client_rect(w[name]);
    return {r.left + r.width / 2, r.top + r.height / 2};
}

void GameFixture::press(const std::string& name) { w.press(centre(name)); }

void GameFixture::click_at(ui::Point p) {
    w.press(p);
    w.release(p);
}

void GameFixture::click(const std::string& name) { click_at(centre(name)); }

void GameFixture::pick_size(int item) {
    click("组合框1");
    w.choose_item(item);
}

int GameFixture::board_size() const { return w["组合框1"].current_item() + 3; }

int GameFixture::question_tile() const {
    const int n = board_size();
    int found = 0;
    for (int i = 1; i <= n * n; ++i) {
        if (w[game::label_name(i)].tag() == w["文本答案"].caption()) {
            if (found) return 0;  // more than one: not a valid question
            found = i;
        }
    }
    return found;
}

void GameFixture::deal_and_answer() {
    click("开始");
    click("开始");
}

}  // namespace testing_support
