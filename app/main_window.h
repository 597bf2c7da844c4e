// The main window of the game: its controls, the runtime services over them and the
// handlers bound to their events. The random source comes from outside, and whoever runs
// the window connects it to services and a view, so the same window runs on a desktop and
// headless in tests.
#pragma once

#include <functional>

#include "ui/image/image.h"
#include "ui/image/picture_file.h"
#include "ui/random_source.h"
#include "ui/runtime.h"
#include "ui/window.h"

namespace app {

// The window's large pictures: built into the desktop programs, fetched after the first
// frame in the browser.
struct Pictures {
    // The picture group, asked for at every deal; it may wait until the bytes are there.
    std::function<ui::ByteSpan()> picture_group;
    // Either may be empty, and given later (MainWindow::give_picture).
    ui::PictureFile fingerprint;
    ui::PictureFile logo;
};
// The pictures built into the program.
Pictures built_in_pictures();

class MainWindow {
  public:
    explicit MainWindow(ui::RandomSource& random, Pictures pictures = built_in_pictures());

    // Raises the window-created event: the preface decision, then the initial layout.
    // Runs before the window is first shown, once the window is connected.
    void create() { window_.create(); }

    // A picture that has come after the window was made, shown at once where its box
    // shows (the logo under a pointer that already rests on the fingerprint).
    enum class LatePicture { fingerprint, logo };
    void give_picture(LatePicture which, ui::PictureFile file);
    // Whether the preface's fingerprint shows now: a first frame waits for its picture.
    bool fingerprint_shown() const;

    ui::Window& window() { return window_; }
    ui::Runtime& runtime() { return runtime_; }

  private:
    void bind_handlers();

    ui::Window window_;
    ui::Runtime runtime_;
    std::function<ui::ByteSpan()> picture_group_;
};

}  // namespace app
