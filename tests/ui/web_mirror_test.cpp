// What the page's screen-reader mirror is told: the exposed controls in reading order with
// their ids, roles, names, states and actions as JSON that the page reads; the escaping of
// texts; the question's button texts without their accelerator marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"
#include "ui/accessibility.h"
#include "ui/web/mirror.h"

namespace {

using testing_support::GameFixture;

// The top-level items of the mirror's list, each as its text between its brackets.
std::vector<std::string> items(const std::string& json) {
    std::vector<std::string> out;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (quoted) {
            if (c == '\\') ++i;
            if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        if (c == '[' && ++depth == 2) start = i + 1;
        if (c == ']' && depth-- == 2) out.push_back(json.substr(start, i - start));
    }
    EXPECT_EQ(depth, 0) << json;
    return out;
}

// The mirror holds exactly the exposed controls, in reading order, each opening with its
// creation index, its role and its name, through a dealt board and the preface.
TEST(WebMirror, ListsTheExposedControlsInReadingOrder) {
    for (const int preface_draw : {5, 1}) {
        GameFixture g(preface_draw);
        if (preface_draw == 5) g.click(names::start);
        const std::vector<std::string> listed = items(ui::web::mirror_json(g.w));
        const std::vector<const ui::Control*> exposed = ui::exposed_controls(g.w);
        ASSERT_EQ(listed.size(), exposed.size());
        for (std::size_t i = 0; i < exposed.size(); ++i) {
            const ui::AccessibleInfo info = ui::describe(g.w, *exposed[i]);
            const std::string opening = std::to_string(index_of(g.w, *exposed[i])) + "," +
                                        std::to_string(static_cast<int>(info.role)) + "," +
                                        ui::web::json_string(info.name) + ",";
            EXPECT_EQ(listed[i].rfind(opening, 0), 0u) << listed[i];
        }
    }
}

// Start is a button that can be pressed; the verdict is a text whose news is announced;
// the agreement box says it is checkable and whether it is checked, and toggles.
TEST(WebMirror, CarriesStatesAndActions) {
    GameFixture game;
    const int start = index_of(game.w, game[names::start]);
    std::string start_item;
    for (const std::string& item : items(ui::web::mirror_json(game.w))) {
        if (item.rfind(std::to_string(start) + ",", 0) == 0) start_item = item;
    }
    EXPECT_NE(start_item.find("\"开始\""), std::string::npos) << start_item;
    EXPECT_NE(start_item.find("\"focusable\":true"), std::string::npos) << start_item;
    EXPECT_EQ(start_item.substr(start_item.size() - 6), "[0],[]") << start_item;
    const int verdict = index_of(game.w, game[names::verdict]);
    for (const std::string& item : items(ui::web::mirror_json(game.w))) {
        const bool is_verdict = item.rfind(std::to_string(verdict) + ",", 0) == 0;
        EXPECT_EQ(item.find("\"live\":true") != std::string::npos, is_verdict) << item;
    }

    GameFixture preface(1);
    const std::string json = ui::web::mirror_json(preface.w);
    const int agree = index_of(preface.w, preface[names::agreement]);
    std::string agree_item;
    for (const std::string& item : items(json)) {
        if (item.rfind(std::to_string(agree) + ",", 0) == 0) agree_item = item;
    }
    EXPECT_NE(agree_item.find("\"checkable\":true"), std::string::npos) << agree_item;
    EXPECT_EQ(agree_item.find("\"disabled\""), std::string::npos) << agree_item;
    EXPECT_EQ(agree_item.substr(agree_item.size() - 6), "[1],[]") << agree_item;

    // The list: its items, the current one selected, their rows shown once it is open.
    const auto list_item = [&] {
        const int list = index_of(game.w, game[names::size_list]);
        for (const std::string& item : items(ui::web::mirror_json(game.w))) {
            if (item.rfind(std::to_string(list) + ",", 0) == 0) return item;
        }
        return std::string();
    };
    EXPECT_NE(list_item().find(R"([2],[["3x3",1,1,0],["4x4",0,1,0],["5x5",0,1,0],["6x6",0,1,0]])"),
              std::string::npos)
        << list_item();
    game.click(names::size_list);
    EXPECT_NE(list_item().find(R"([3],[["3x3",1,1,1],["4x4",0,1,1],)"), std::string::npos)
        << list_item();
}

TEST(WebMirror, EscapesTextsForJson) {
    struct Case {
        std::string text;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"", R"("")"},
        {"开始", R"("开始")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(a\b)", R"("a\\b")"},
        {"one\ntwo\r", R"("one\u000atwo\u000d")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::web::json_string(c.text), c.json) << c.text;
}

TEST(WebMirror, ButtonTextsLoseTheirAcceleratorMarks) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {texts::yes_button, "是(Y)"},
        {texts::no_button, "否(N)"},
        {"a&&b", "a&b"},
        {"end&", "end&"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::web::without_accelerator(c.text), c.shown) << c.text;
}

}  // namespace
