// The main window running headless for benchmarks: services and a view that do nothing, and a
// random source that hides the preface, so every run deals the same boards.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/main_window.h"
#include "ui/random_source.h"
#include "ui/services.h"
#include "ui/view.h"

namespace bench {

// Accepts every request and does nothing with it; the clock stands still.
class QuietPlatform final : public ui::Services, public ui::View {
  public:
    std::int64_t clock_ms() override { return 0; }
    void start_timer(const ui::Control&, int, std::function<void()>) override {}
    void stop_timer(const ui::Control&) override {}
    void sleep(int) override {}
    ui::Answer ask_yes_no(const ui::Question&) override { return ui::Answer::no; }
    void request_close() override {}
    void invalidate(const ui::Rect&) override {}
    void pictures_changed() override {}
    void list_opened(const ui::Control&) override {}
    void list_closed() override {}
    void list_highlight_changed() override {}
    void reader_view_changed() override {}
};

// The preface decision draws 9 (panel hidden); every later draw comes from a fixed sequence.
class FixedRandom final : public ui::RandomSource {
  public:
    void reseed_from_clock(std::int64_t) override {}
    int between(int low, int high) override {
        if (first_) {
            first_ = false;
            return high;
        }
        return sequence_.between(low, high);
    }

  private:
    bool first_ = true;
    ui::ClockRandom sequence_;
};

// The created main window with the 6 x 6 board chosen through the size list.
class HeadlessGame {
  public:
    HeadlessGame();

    // A press and release at the centre of a control, as the player clicks it.
    void click(std::string_view name);
    // One Start press: deals and renders n² + 1 pictures.
    void start_press();

    QuietPlatform platform;
    FixedRandom random;
    app::MainWindow main{random};
    ui::Window& w = main.window();
};

}  // namespace bench
