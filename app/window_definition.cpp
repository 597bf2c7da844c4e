// The main window's controls as one table: containers first, then their controls, each
// list in stacking order (the first lies on top).
#include "app/window_definition.h"

#include <string>
#include <vector>

#include "names/controls.h"
#include "names/texts.h"

namespace app {
namespace {

using ui::Control;
using ui::Font;
using ui::HAlign;
using ui::Kind;
using ui::Rect;
using ui::rgb;
using ui::Role;
using ui::VAlign;

constexpr ui::Colour white = rgb(255, 255, 255);
constexpr ui::Colour black = rgb(0, 0, 0);

// The faces of the window's text, which is simplified Chinese in a plain sans: the
// simplified-Chinese UI face of the desktop the window was made on, then CJK sans faces
// found elsewhere, then any sans. Every font ends with them, so that no character is left
// without a glyph.
const std::vector<std::string>& cjk_sans() {
    static const std::vector<std::string> faces{
        "Microsoft YaHei", "Noto Sans CJK SC",    "Source Han Sans SC", "WenQuanYi Micro Hei",
        "PingFang SC",     "Droid Sans Fallback", "DejaVu Sans",        "sans-serif",
    };
    return faces;
}

// The window's own face at a character height (0: the default dialog font's).
Font text_font(int pixel_height = 0, bool bold = false) {
    return Font{"", pixel_height, bold, false, cjk_sans()};
}

// A named face, and where it is missing the stand-ins of its kind, then the window's face.
Font named_font(std::string face, int pixel_height, bool bold, bool italic,
                std::vector<std::string> stand_ins = {}) {
    stand_ins.insert(stand_ins.end(), cjk_sans().begin(), cjk_sans().end());
    return Font{std::move(face), pixel_height, bold, italic, std::move(stand_ins)};
}

// Stand-ins for a decorative Latin serif: installed serifs with a real italic.
const std::vector<std::string> serif_stand_ins{
    "DejaVu Serif", "Georgia", "Times New Roman", "Liberation Serif", "Noto Serif", "serif",
};

struct Builder {
    ui::Window& w;

    Control& group(std::string_view name, Control* parent, Rect place,
                   std::optional<ui::Colour> background = std::nullopt) {
        Control& c = w.add(Kind::group_box, name, parent, place);
        c.looks.background = background;
        c.looks.font = text_font();
        return c;
    }

    Control& transparent_label(std::string_view name, Control* parent, Rect place,
                               const char* caption, ui::Colour colour, Font font,
                               HAlign h = HAlign::center, VAlign v = VAlign::center) {
        Control& c = w.add(Kind::transparent_label, name, parent, place);
        c.set_caption(caption);
        c.set_text_colour(colour);
        c.looks.font = std::move(font);
        c.looks.h_align = h;
        c.looks.v_align = v;
        return c;
    }

    // The opaque label of a tile (and the never-shown store of the question).
    Control& tile_label(std::string_view name, Control* parent, Rect place) {
        Control& c = w.add(Kind::label, name, parent, place);
        c.set_caption("标签");
        c.set_text_colour(black);
        c.looks.font = text_font();
        c.looks.border = true;
        return c;
    }

    Control& tile_picture(std::string_view name, Control* parent, Rect place) {
        Control& c = w.add(Kind::picture_box, name, parent, place);
        c.looks.display = ui::DisplayMode::stretch;
        c.looks.border = true;
        c.looks.background = white;
        return c;
    }
};

void define_preface(Builder& b, Control& panel, const ui::PictureFile& fingerprint_file,
                    const ui::PictureFile& logo_file) {
    Control& fingerprint =
        b.w.add(Kind::picture_box, names::fingerprint, &panel, {246, 578, 80, 80});
    fingerprint.set_picture(fingerprint_file);
    fingerprint.looks.display = ui::DisplayMode::stretch;
    fingerprint.looks.background = white;
    fingerprint.looks.hand_cursor = true;
    fingerprint.looks.accessible = {Role::button, "指纹", "按下进入游戏"};

    b.w.add(Kind::timer, names::preface_clock, &panel, {152, 16, 32, 32});

    b.transparent_label(
        names::signature, &panel, {328, 481, 240, 56}, "By: Zelvorin", rgb(0x60, 0x60, 0x60),
        named_font("Imprint MT Shadow", 29, false, true, serif_stand_ins), HAlign::left);
    b.transparent_label(names::countdown, &panel, {512, 16, 40, 40}, texts::countdown_from,
                        rgb(0xFF, 0, 0), text_font(29, true))
        .looks.accessible.description = "倒计时";
    b.transparent_label(names::preface_heading, &panel, {154, 67, 264, 80}, "前言",
                        rgb(0xFF, 0x80, 0), text_font(56, true));
    Control& text = b.transparent_label(names::preface_statement, &panel, {81, 190, 410, 272},
                                        texts::preface_statement, rgb(0xFF, 0x80, 0), text_font(37),
                                        HAlign::center, VAlign::top);
    text.looks.wrap = true;
    text.looks.white_offset_copy = true;

    Control& agree = b.w.add(Kind::check_box, names::agreement, &panel, {16, 634, 208, 42});
    agree.set_caption("已阅读并同意");
    agree.set_checked(true);
    agree.set_text_colour(black);
    agree.looks.background = white;
    agree.looks.font = text_font(21);
    agree.looks.h_align = HAlign::left;
    agree.looks.tab_stop = true;

    Control& logo = b.w.add(Kind::picture_box, names::logo, &panel, {45, 32, 139, 136});
    logo.set_picture(logo_file);
    logo.looks.display = ui::DisplayMode::fit;
    logo.looks.background = white;
    logo.looks.accessible.name = "标志";

    // Only an area for the pointer: a screen reader has nothing to hear of it.
    b.transparent_label(names::backdrop, &panel, {104, 421, 368, 262}, "", black, text_font())
        .looks.accessible.role = Role::none;
}

void define_board(Builder& b, Control& board) {
    // The labels' design-time 6 x 6 arrangement; its rows are not evenly spaced.
    constexpr int lefts[] = {24, 112, 200, 288, 376, 464};
    constexpr int tops[] = {40, 120, 208, 296, 384, 472};
    auto tile_name = [](int i) { return "第" + std::to_string(i) + "格"; };
    auto label = [&](int i) {
        Control& c = b.tile_label(names::tile_label(i), &board,
                                  {lefts[(i - 1) % 6], tops[(i - 1) / 6], 88, 88});
        // The player answers by pressing a tile's label.
        c.looks.accessible = {Role::button, tile_name(i), ""};
    };
    auto picture = [&](int i) {
        const Rect place = i == 1 ? Rect{64, 88, 88, 88} : Rect{192, 272, 88, 88};
        b.tile_picture(names::tile_picture(i), &board, place).looks.accessible.name = tile_name(i);
    };
    // The stacking order of the tiles as the definition has it: every picture box lies
    // above its own label.
    picture(36);
    label(36);
    for (int i = 35; i >= 1; --i) picture(i);
    for (int i = 35; i >= 13; --i) label(i);
    for (int i = 9; i >= 1; --i) label(i);
    for (int i = 12; i >= 10; --i) label(i);
}

void define_controls_panel(Builder& b, Control& panel) {
    Control& settings = b.group(names::settings_frame, &panel, {346, 1, 120, 124});
    Control& verdict = b.transparent_label(names::verdict, &panel, {24, 28, 180, 64}, "", black,
                                           named_font("黑体", 35, false, false));
    verdict.looks.accessible.description = "判定";
    verdict.looks.accessible.live = true;
    b.tile_label(names::question_text, &panel, {-8, -64, 88, 88}).set_visible(false);

    Control& start = b.w.add(Kind::push_button, names::start, &panel, {483, 48, 78, 36});
    start.set_caption(texts::start);
    start.looks.font = text_font(16);
    start.looks.tab_stop = true;

    Control& answer_frame = b.group(names::question_frame, &panel, {226, 1, 120, 124});

    Control& sizes = b.w.add(Kind::combo_box, names::size_list, &settings, {19, 47, 82, 29});
    sizes.set_items({"3x3", "4x4", "5x5", "6x6"});
    sizes.set_current_item(0);
    sizes.set_text_colour(black);
    sizes.looks.background = white;
    sizes.looks.font = text_font(21);
    sizes.looks.tab_stop = true;
    sizes.looks.accessible.description = "棋盘大小";

    Control& automatic =
        b.w.add(Kind::check_box, names::automatic_mode, &settings, {25, 21, 80, 25});
    automatic.set_caption("自动模式");
    automatic.set_visible(false);
    automatic.looks.font = text_font();
    automatic.looks.tab_stop = true;

    Control& question = b.tile_picture(names::question_picture, &answer_frame, {10, 16, 100, 100});
    question.set_visible(false);
    question.looks.accessible = {Role::graphic, "题目图片", "在棋盘上找出这张图片所在的格子"};
}

}  // namespace

void define_main_window(ui::Window& window, const ui::PictureFile& fingerprint,
                        const ui::PictureFile& logo) {
    Builder b{window};
    Control& preface_panel = b.group(names::preface_panel, nullptr, {488, 660, 573, 686}, white);
    Control& board = b.group(names::board, nullptr, {1, -4, 573, 566});
    Control& controls = b.group(names::controls_panel, nullptr, {1, 556, 573, 125});

    define_preface(b, preface_panel, fingerprint, logo);
    define_board(b, board);
    define_controls_panel(b, controls);

    window.set_tab_order({&window[names::start], &window[names::size_list],
                          &window[names::agreement], &window[names::automatic_mode]});
}

}  // namespace app
