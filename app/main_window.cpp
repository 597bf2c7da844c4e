// Which handler serves which event.
#include "app/main_window.h"

#include "app/window_definition.h"
#include "game/board.h"
#include "game/judgement.h"
#include "game/turn.h"
#include "names/controls.h"
#include "preface/preface.h"

namespace app {

// Member order matters: the runtime is built on the window, so the window must be initialised
// first. Only the picture group is moved out of the argument, which leaves the fingerprint and
// logo intact for the body.
MainWindow::MainWindow(ui::RandomSource& random, Pictures pictures)
    : window_(window_title, client_width, client_height),
      runtime_(window_, random),
      picture_group_(std::move(pictures.picture_group)) {
    define_main_window(window_, pictures.fingerprint, pictures.logo);
    // Binding looks controls up by name, so they must already be defined.
    bind_handlers();
}

void MainWindow::give_picture(LatePicture which, ui::PictureFile file) {
    const std::string_view name =
        which == LatePicture::fingerprint ? names::fingerprint : names::logo;
    // The lambda refers to the local file, so it must run before this method returns.
    window_.change([&] { window_[name].set_picture(std::move(file)); });
}

bool MainWindow::fingerprint_shown() const {
    return window_.shown(window_[names::fingerprint]);
}

void MainWindow::bind_handlers() {
    // The handlers keep references to this object's members, so it must stay at its address while
    // events can arrive.
    ui::Window& w = window_;
    ui::Runtime& rt = runtime_;
    using ui::Event;

    w.on_created([&rt] {
        preface::decide(rt);
        game::initial_layout(rt.window);
    });
    w.bind(w[names::preface_clock], Event::tick, [&w] { preface::tick(w); });
    w.bind(w[names::fingerprint], Event::moved, [&w] { preface::show_logo(w); });
    w.bind(w[names::fingerprint], Event::pressed, [&rt] { preface::dismiss(rt); });
    w.bind(w[names::backdrop], Event::moved, [&w] { preface::hide_logo(w); });
    w.bind(w[names::agreement], Event::clicked, [&rt] { preface::agreement(rt); });
    w.bind(w[names::size_list], Event::item_selected, [&w] { game::select_size(w); });
    // The picture group is fetched anew at each click, before press_start begins, so any waiting
    // happens first.
    w.bind(w[names::start], Event::clicked,
           [this, &rt] { game::press_start(rt, picture_group_()); });
    for (int i = 1; i <= names::tile_count; ++i) {
        // The tile number is captured by value: each handler needs its own, and the loop variable
        // is gone when a press arrives.
        w.bind(w[names::tile_label(i)], Event::pressed, [&w, i] { game::judge_tile(w, i); });
    }
}

}  // namespace app
