// Driving the headless main window the way a player does.
#include "game_fixture.h"

#include "names/controls.h"

namespace testing_support {

// Drives the window through pointer events at the centres of named controls, so a helper reaches
// whatever the window finds at that point. The window is connected to the platform and the preface
// draw is scripted before create, so that draw takes the scripted number and later ones come from
// the fixed stream.
GameFixture::GameFixture(int preface_draw, std::int64_t stream) : random(stream) {
    w.connect(platform, platform);
    random.script.push_back(preface_draw);
    main.create();
}

ui::Point GameFixture::centre(std::string_view name) const {
    const ui::Rect r = w.client_rect(w[name]);
    return {r.left + r.width / 2, r.top + r.height / 2};
}

void GameFixture::press(std::string_view name) {
    w.press(centre(name));
}

void GameFixture::click_at(ui::Point p) {
    w.press(p);
    w.release(p);
}

void GameFixture::click(std::string_view name) {
    click_at(centre(name));
}

void GameFixture::pick_size(int item) {
    click(names::size_list);
    w.choose_item(item);
}

int GameFixture::board_size() const {
    // Item 0 is the 3x3 board, so item 2 gives 5.
    return w[names::size_list].current_item() + 3;
}

int GameFixture::question_tile() const {
    const int n = board_size();
    int found = 0;
    // Tiles count from 1, which leaves 0 free to mean no single match.
    for (int i = 1; i <= n * n; ++i) {
        if (w[names::tile_label(i)].tag() == w[names::question_text].caption()) {
            if (found) return 0;  // more than one: not a valid question
            found = i;
        }
    }
    return found;
}

void GameFixture::deal_and_answer() {
    // Both clicks hit the same button: the first deals the board, the second starts the answering.
    click(names::start);
    click(names::start);
}

}  // namespace testing_support
