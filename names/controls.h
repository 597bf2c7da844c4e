// The names of the main window's controls, as the window definition gives them and the
// handlers and tests address them.
#pragma once

#include <string>
#include <string_view>

namespace names {

// The three panels of the client area.
inline constexpr std::string_view preface_panel = "前言";
inline constexpr std::string_view board = "显示框";
inline constexpr std::string_view controls_panel = "属性框";

// Inside the preface panel.
inline constexpr std::string_view fingerprint = "点击进入";
inline constexpr std::string_view preface_clock = "前言时钟";
inline constexpr std::string_view signature = "签名";
inline constexpr std::string_view countdown = "计时1";
inline constexpr std::string_view preface_heading = "透明标签1";
inline constexpr std::string_view preface_statement = "透明标签2";
inline constexpr std::string_view agreement = "阅读同意框";
inline constexpr std::string_view logo = "Logo";
inline constexpr std::string_view backdrop = "底板";  // the area whose hover hides the logo

// Inside the controls panel.
inline constexpr std::string_view settings_frame = "设置框";
inline constexpr std::string_view verdict = "答案标签";
inline constexpr std::string_view question_text = "文本答案";  // the question's number, never shown
inline constexpr std::string_view start = "开始";
inline constexpr std::string_view question_frame = "答案框";
inline constexpr std::string_view size_list = "组合框1";
inline constexpr std::string_view automatic_mode = "自动模式";
inline constexpr std::string_view question_picture = "答案图";

// The tiles of the board, 1 … tile_count, row-major from the top-left.
inline constexpr int tile_count = 36;
// 图i, the picture box of tile i.
inline std::string tile_picture(int i) {
    return "图" + std::to_string(i);
}
// 文字i, the label of tile i.
inline std::string tile_label(int i) {
    return "文字" + std::to_string(i);
}

}  // namespace names
