// Spoken names and descriptions of the controls.
#include "ui/qt/accessible_names.h"

#include <array>
#include <charconv>
#include <string_view>

#include "ui/qt/qt_convert.h"

namespace ui::qt {
namespace {

struct Given {
    std::string_view control;
    const char* name;  // spoken when the control shows no caption
    const char* description;
};

// The controls whose purpose their captions do not tell.
constexpr std::array<Given, 6> given = {{
    {"答案图", "题目图片", "在棋盘上找出这张图片所在的格子"},
    {"答案标签", "", "判定"},
    {"组合框1", "", "棋盘大小"},
    {"计时1", "", "倒计时"},
    {"点击进入", "指纹", "按下进入游戏"},
    {"Logo", "标志", ""},
}};

const Given* given_for(const Control& c) {
    for (const Given& g : given) {
        if (g.control == c.name()) return &g;
    }
    return nullptr;
}

// The tile number of a tile's picture box or label (图7, 文字7), 0 for other controls.
int tile_number(const Control& c) {
    std::string_view name = c.name();
    for (const std::string_view prefix : {std::string_view("图"), std::string_view("文字")}) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = name.substr(prefix.size());
        int n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
            return n;
        }
    }
    return 0;
}

}  // namespace

QString spoken_name(const Control& c) {
    if (c.kind() == Kind::combo_box) {
        const int current = c.current_item();
        if (current < 0 || current >= static_cast<int>(c.items().size())) return {};
        return display_text(c.items()[static_cast<std::size_t>(current)]);
    }
    const QString caption = display_text(c.caption_ref()).simplified();
    if (!caption.isEmpty()) return caption;
    if (const int tile = tile_number(c); tile > 0) {
        return QStringLiteral("第%1格").arg(tile);
    }
    if (const Given* g = given_for(c)) return QString::fromUtf8(g->name);
    return {};
}

QString spoken_description(const Control& c) {
    const Given* g = given_for(c);
    return g ? QString::fromUtf8(g->description) : QString();
}

bool speaks(const Control& c) {
    switch (c.kind()) {
        case Kind::group_box:
        case Kind::timer:
            return false;
        case Kind::transparent_label:
            return !c.caption_ref().empty() || given_for(c) != nullptr;
        default:
            return true;
    }
}

}  // namespace ui::qt
