// Every text the program shows besides the window definition's captions: those the
// handlers write and compare, those the definition starts with that a handler reads back,
// the question's, the names of what a screen reader can do, and what the browser's page
// says of its own. `every` lists them for whoever must know them all (the cutter of the
// page's fonts).
#pragma once

#include <array>

namespace texts {

// Captions of 开始: the phase of the turn.
inline constexpr const char* start = "开始";
inline constexpr const char* answer = "回答";

// Captions of the verdict.
inline constexpr const char* right = "选择正确";
inline constexpr const char* wrong = "选择错误";

// The countdown of the preface panel, from its first caption to the one that hides it.
inline constexpr const char* countdown_from = "10";
inline constexpr const char* countdown_end = "0";

inline constexpr const char* preface_statement =
    "少儿成长；专注教育\r\n"
    "\r\n"
    "业余作品；绝无病毒\r\n"
    "\r\n"
    "欢迎转载；免费使用\r\n"
    "\r\n"
    "版权所有；翻版必究";

// The exit question of the agreement box.
inline constexpr const char* exit_question = "取消勾选程序将自动退出，需要退出吗？";
inline constexpr const char* exit_title = "友情提醒：";
// Its two buttons, where the platform lets the program name them: "&" marks the Alt key.
inline constexpr const char* yes_button = "是(&Y)";
inline constexpr const char* no_button = "否(&N)";

// What a screen reader is told a control can do, as the system's own controls name it.
inline constexpr const char* press_action = "按";
inline constexpr const char* check_action = "选中";
inline constexpr const char* uncheck_action = "清除";
inline constexpr const char* open_action = "打开";
inline constexpr const char* close_action = "关闭";

// The board's notice in the browser while a deal waits for the pictures, and when they
// could not come: the network broke, the download stalled, or the site sent the wrong
// file; and its button.
inline constexpr const char* pictures_loading = "正在载入图片…";
inline constexpr const char* pictures_network = "图片没有载入：网络连接中断了。";
inline constexpr const char* pictures_stalled = "图片没有载入：下载停住了。";
inline constexpr const char* pictures_server = "图片没有载入：网站送来的文件不对。";
inline constexpr const char* retry = "重试";

// What the browser's page says once the game has ended, and its offer of a new one.
inline constexpr const char* game_ended = "游戏已结束。";
inline constexpr const char* play_again = "再玩一次";

inline constexpr std::array every{
    start,
    answer,
    right,
    wrong,
    countdown_from,
    countdown_end,
    preface_statement,
    exit_question,
    exit_title,
    yes_button,
    no_button,
    press_action,
    check_action,
    uncheck_action,
    open_action,
    close_action,
    pictures_loading,
    pictures_network,
    pictures_stalled,
    pictures_server,
    retry,
    game_ended,
    play_again,
};

}  // namespace texts
