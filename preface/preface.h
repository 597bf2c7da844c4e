// The preface panel shown by chance at start-up: its decision, countdown, hover effects,
// dismissal and the agreement box with its exit question.
#pragma once

#include "ui/runtime.h"
#include "ui/window.h"

namespace preface {

inline constexpr int countdown_period_ms = 1000;
inline constexpr int dismiss_pause_ms = 500;

// First part of the window-created handler: starts the countdown, places the panel over
// the board, and shows it two times in nine.
void decide(ui::Runtime& rt);
// Periodic event of the preface clock: counts the countdown down and hides the panel at 0.
void tick(ui::Window& w);
// Left-mouse-pressed event of the fingerprint: a half-second pause, then the panel goes.
void dismiss(ui::Runtime& rt);
// Mouse-moved event of the fingerprint.
void show_logo(ui::Window& w);
// Mouse-moved event of the backdrop beneath it.
void hide_logo(ui::Window& w);
// Clicked event of the agreement box: unchecking asks whether to quit; the box ends up checked.
void agreement(ui::Runtime& rt);

}  // namespace preface
