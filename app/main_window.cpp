// Which handler serves which event.
#include "app/main_window.h"

#include "app/window_definition.h"
#include "assets/embedded.h"
#include "game/board.h"
#include "game/judgement.h"
#include "game/tiles.h"
#include "game/turn.h"
#include "preface/preface.h"

namespace app {

MainWindow::MainWindow(ui::Platform& platform, ui::RandomSource& random)
    : window_(window_title, client_width, client_height), runtime_(window_, platform, random) {
    define_main_window(window_);
    bind_handlers();
}

void MainWindow::bind_handlers() {
    ui::Window& w = window_;
    ui::Runtime& rt = runtime_;
    using ui::Event;

    w.on_created([&rt] {
        preface::decide(rt);
        game::initial_layout(rt.window);
    });
    w.bind(w["前言时钟"], Event::tick, [&w] { preface::tick(w); });
    w.bind(w["点击进入"], Event::moved, [&w] { preface::show_logo(w); });
    w.bind(w["点击进入"], Event::pressed, [&rt] { preface::dismiss(rt); });
    w.bind(w["底板"], Event::moved, [&w] { preface::hide_logo(w); });
    w.bind(w["阅读同意框"], Event::clicked, [&rt] { preface::agreement(rt); });
    w.bind(w["组合框1"], Event::item_selected, [&w] { game::select_size(w); });
    w.bind(w["开始"], Event::clicked, [&rt] { game::press_start(rt, assets::picture_group()); });
    for (int i = 1; i <= game::tile_count; ++i) {
        w.bind(w[game::label_name(i)], Event::pressed, [&w, i] { game::judge_tile(w, i); });
    }
}

}  // namespace app
