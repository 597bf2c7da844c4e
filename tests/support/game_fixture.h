// The main window running headless on the fake platform, driven by pointer and keys
// at the places of its controls.
#pragma once

#include <string_view>

#include "app/main_window.h"
#include "fake_platform.h"
#include "scripted_random.h"

namespace testing_support {

class GameFixture {
  public:
    // `preface_draw` is the number the preface decision draws: 1 or 2 show the panel.
    // `stream` picks the fixed random sequence of the deals.
    explicit GameFixture(int preface_draw = 5, std::int64_t stream = 0);

    FakePlatform platform;
    ScriptedRandom random;
    app::MainWindow main{random};
    ui::Window& w = main.window();

    ui::Control& operator[](std::string_view name) const { return w[name]; }
    // The centre of a control in client coordinates.
    ui::Point centre(std::string_view name) const;
    // A left press, or a press and release (a click), at the centre of a control.
    void press(std::string_view name);
    void click(std::string_view name);
    void click_at(ui::Point p);
    // Opens the size list with the mouse and picks an item.
    void pick_size(int item);
    // The tiles of the current board and their state.
    int board_size() const;
    int question_tile() const;  // the active tile whose tag equals the question; 0 if none
    // Start press, then Answer press, from Ready.
    void deal_and_answer();
};

}  // namespace testing_support
