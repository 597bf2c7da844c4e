// The six handlers of the preface panel. The panel keeps its state in control properties.
#include "preface/preface.h"

#include "names/controls.h"
#include "names/texts.h"

namespace preface {

void decide(ui::Runtime& rt) {
    ui::Window& w = rt.window;
    w[names::logo].set_visible(false);
    w[names::signature].set_visible(false);
    // The countdown runs whether or not the panel shows.
    w[names::preface_clock].set_timer_period(countdown_period_ms);
    w[names::preface_panel].set_left(0);
    w[names::preface_panel].set_top(-4);
    rt.reseed_random();
    const int r = rt.random(1, 9);
    w[names::preface_panel].set_visible(r <= 2);
}

void tick(ui::Window& w) {
    ui::Control& count = w[names::countdown];
    count.set_caption(ui::to_text(ui::to_number(count.caption()) - 1.0));
    if (count.caption() == texts::countdown_end) {
        w[names::preface_panel].set_visible(false);
    }
}

void dismiss(ui::Runtime& rt) {
    rt.sleep(dismiss_pause_ms);
    rt.window[names::preface_panel].set_visible(false);
}

void show_logo(ui::Window& w) {
    w[names::logo].set_visible(true);
    w[names::signature].set_visible(true);
}

void hide_logo(ui::Window& w) {
    w[names::logo].set_visible(false);
    w[names::signature].set_visible(false);
}

void agreement(ui::Runtime& rt) {
    ui::Window& w = rt.window;
    ui::Control& box = w[names::agreement];
    if (box.checked()) {
        box.set_checked(true);
        return;
    }
    box.set_checked(false);
    ui::Control& clock = w[names::preface_clock];
    clock.set_timer_period(0);
    const ui::Question exit_question{texts::exit_question, texts::exit_title, texts::yes_button,
                                     texts::no_button};
    if (rt.ask_yes_no(exit_question) != ui::Answer::no) {
        rt.destroy_window();
    }
    // Restarting from 0 makes the next tick come a full second after the answer.
    clock.set_timer_period(countdown_period_ms);
    box.set_checked(true);
}

}  // namespace preface
