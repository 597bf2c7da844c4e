// The main window of the game: its controls, the runtime services over them and the
// handlers bound to their events. The random source comes from outside, and whoever runs
// the window connects it to services and a view, so the same window runs on a desktop and
// headless in tests.
#pragma once

#include "ui/random_source.h"
#include "ui/runtime.h"
#include "ui/window.h"

namespace app {

class MainWindow {
  public:
    explicit MainWindow(ui::RandomSource& random);

    // Raises the window-created event: the preface decision, then the initial layout.
    // Runs before the window is first shown, once the window is connected.
    void create() { window_.create(); }

    ui::Window& window() { return window_; }
    ui::Runtime& runtime() { return runtime_; }

  private:
    void bind_handlers();

    ui::Window window_;
    ui::Runtime runtime_;
};

}  // namespace app
