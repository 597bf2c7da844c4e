// The preface panel shown by chance at start-up: its decision, countdown, hover effects,
// dismissal and the agreement box with its exit question.
#pragma once

#include "ui/runtime.h"
#include "ui/window.h"

namespace preface {

inline constexpr const char* preface_text =
    "少儿成长；专注教育\r\n"
    "\r\n"
    "业余作品；绝无病毒\r\n"
    "\r\n"
    "欢迎转载；免费使用\r\n"
    "\r\n"
    "版权所有；翻版必究";

inline constexpr const char* exit_question = "取消勾选程序将自动退出，需要退出吗？";
inline constexpr const char* exit_title = "友情提醒：";

inline constexpr int countdown_period_ms = 1000;
inline constexpr int dismiss_pause_ms = 500;

// First part of the window-created handler: starts the countdown, places the panel over
// the board, and shows it two times in nine.
void decide(ui::Runtime& rt);
// Periodic event of 前言时钟: counts 计时1 down and hides the panel at "0".
void tick(ui::Window& w);
// Left-mouse-pressed event of 点击进入: a half-second pause, then the panel goes.
void dismiss(ui::Runtime& rt);
// Mouse-moved event of 点击进入.
void show_logo(ui::Window& w);
// Mouse-moved event of 底板.
void hide_logo(ui::Window& w);
// Clicked event of 阅读同意框: unchecking asks whether to quit; the box ends up checked.
void agreement(ui::Runtime& rt);

}  // namespace preface
