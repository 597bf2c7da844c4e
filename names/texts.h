// The texts the handlers write and compare, and those the window definition starts with
// that a handler reads back.
#pragma once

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

}  // namespace texts
