// The six handlers of the preface panel. The panel keeps its state in control properties.
#include "preface/preface.h"

namespace preface {

void decide(ui::Runtime& rt) {
    ui::Window& w = rt.window;
    w["Logo"].set_visible(false);
    w["签名"].set_visible(false);
    // The countdown runs whether or not the panel shows.
    w["前言时钟"].set_timer_period(countdown_period_ms);
    w["前言"].set_left(0);
    w["前言"].set_top(-4);
    rt.reseed_random();
    const int r = rt.random(1, 9);
    w["前言"].set_visible(r <= 2);
}

void tick(ui::Window& w) {
    ui::Control& count = w["计时1"];
    count.set_caption(ui::to_text(ui::to_number(count.caption()) - 1.0));
    if (ui::text_equal(count.caption(), "0")) w["前言"].set_visible(false);
}

void dismiss(ui::Runtime& rt) {
    rt.sleep(dismiss_pause_ms);
    rt.window["前言"].set_visible(false);
}

void show_logo(ui::Window& w) {
    w["Logo"].set_visible(true);
    w["签名"].set_visible(true);
}

void hide_logo(ui::Window& w) {
    w["Logo"].set_visible(false);
    w["签名"].set_visible(false);
}

void agreement(ui::Runtime& rt) {
    ui::Window& w = rt.window;
    ui::Control& box = w["阅读同意框"];
    if (box.checked()) {
        box.set_checked(true);
        return;
    }
    box.set_checked(false);
    ui::Control& clock = w["前言时钟"];
    clock.set_timer_period(0);
    if (rt.ask_yes_no(exit_question, exit_title) != ui::Answer::no) rt.destroy_window();
    // Restarting from 0 makes the next tick come a full second after the answer.
    clock.set_timer_period(countdown_period_ms);
    box.set_checked(true);
}

}  // namespace preface
