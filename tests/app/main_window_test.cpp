// The main window as defined: its controls, its state when first shown, the pointer rule
// over the real layout, the focus order and the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tiles.h"
#include "game_fixture.h"

namespace {

using testing_support::GameFixture;

std::vector<std::string> names(const std::vector<ui::Control*>& controls) {
    std::vector<std::string> out;
    for (const auto* c : controls) out.push_back(c->name());
    return out;
}

// All 92 controls exist, each container stacked as defined.
TEST(MainWindowDefinition, ControlsAndStacking) {
    GameFixture g;
    EXPECT_EQ(g.w.controls().size(), 92u);
    EXPECT_EQ(names(g.w.top_level()), (std::vector<std::string>{"前言", "显示框", "属性框"}));
    EXPECT_EQ(names(g["前言"].children()),
              (std::vector<std::string>{"点击进入", "前言时钟", "签名", "计时1", "透明标签1",
                                        "透明标签2", "阅读同意框", "Logo", "底板"}));
    EXPECT_EQ(names(g["属性框"].children()),
              (std::vector<std::string>{"设置框", "答案标签", "文本答案", "开始", "答案框"}));
    EXPECT_EQ(names(g["设置框"].children()), (std::vector<std::string>{"组合框1", "自动模式"}));
    EXPECT_EQ(names(g["答案框"].children()), std::vector<std::string>{"答案图"});

    std::vector<std::string> tiles = {"图36", "文字36"};
    for (int i = 35; i >= 1; --i) tiles.push_back("图" + std::to_string(i));
    for (int i = 35; i >= 13; --i) tiles.push_back("文字" + std::to_string(i));
    for (int i = 9; i >= 1; --i) tiles.push_back("文字" + std::to_string(i));
    for (int i : {12, 11, 10}) tiles.push_back("文字" + std::to_string(i));
    EXPECT_EQ(names(g["显示框"].children()), tiles);
}

// When first shown: a 3 x 3 board of empty tiles, the preface placed over the board with
// its logo and signature hidden, the countdown running, the hidden controls hidden.
TEST(MainWindowDefinition, StateWhenFirstShown) {
    GameFixture g(5);
    EXPECT_EQ(g["前言"].rect(), (ui::Rect{0, -4, 573, 686}));
    EXPECT_FALSE(g["Logo"].visible());
    EXPECT_FALSE(g["签名"].visible());
    EXPECT_TRUE(g.platform.running(g["前言时钟"]));
    for (int i = 1; i <= 36; ++i) {
        EXPECT_EQ(g[game::label_name(i)].caption(), "") << i;
        EXPECT_EQ(g[game::label_name(i)].visible(), i <= 9) << i;
        EXPECT_EQ(g[game::picture_name(i)].visible(), i <= 9) << i;
        EXPECT_EQ(g[game::picture_name(i)].picture(), nullptr) << i;
    }
    EXPECT_EQ(g["图9"].rect(), (ui::Rect{375, 375, 180, 180}));
    EXPECT_EQ(g["文字10"].rect(), (ui::Rect{288, 120, 88, 88})) << "inactive tiles keep their place";
    EXPECT_EQ(g["图10"].rect(), (ui::Rect{192, 272, 88, 88}));
    for (const char* hidden : {"自动模式", "文本答案", "答案图"}) EXPECT_FALSE(g[hidden].visible());
    EXPECT_EQ(g["文本答案"].caption(), "标签");
    EXPECT_EQ(g["组合框1"].current_item(), 0);
    EXPECT_EQ(g["开始"].caption(), "开始");
    EXPECT_FALSE(g["开始"].disabled());
    EXPECT_TRUE(g["阅读同意框"].checked());
    EXPECT_EQ(g["计时1"].caption(), "10");
    EXPECT_NE(g["点击进入"].picture(), nullptr);
    EXPECT_TRUE(g["点击进入"].picture()->animated());
    EXPECT_NE(g["Logo"].picture(), nullptr);
}

// Who takes a press at the place of a control, with the preface shown or hidden.
TEST(MainWindowPointer, RuleOverTheRealLayout) {
    struct Case {
        int preface_draw;  // 1: panel shown, 5: hidden
        const char* place_of;
        bool disable_start;
        const char* expected;  // nullptr: nothing takes it
    };
    const Case cases[] = {
        {1, "开始", false, "开始"},        // no control of the panel covers the button
        {1, "组合框1", false, "底板"},     // the panel's transparent label does
        {1, "点击进入", false, "点击进入"},
        {1, "阅读同意框", false, "阅读同意框"},
        {1, "图1", false, "图1"},          // the panel lets the board through
        {5, "组合框1", false, "组合框1"},
        {5, "开始", false, "开始"},
        {5, "开始", true, nullptr},       // a disabled button lets the press pass
        {5, "图5", false, "图5"},
        {1, "透明标签1", false, "透明标签1"},
        {5, "透明标签1", false, "图2"},    // the hidden panel hides its controls
    };
    for (const Case& c : cases) {
        GameFixture g(c.preface_draw);
        g["开始"].set_disabled(c.disable_start);
        const ui::Control* got = g.w.control_at(g.centre(c.place_of));
        const std::string what = std::string(c.place_of) + " with draw " + std::to_string(c.preface_draw);
        if (c.expected) {
            ASSERT_NE(got, nullptr) << what;
            EXPECT_EQ(got->name(), c.expected) << what;
        } else {
            EXPECT_EQ(got, nullptr) << what;
        }
    }
}

// A visible picture box takes the press over its label; hidden, it lets the label take it.
TEST(MainWindowPointer, PictureBoxCoversItsLabel) {
    GameFixture g;
    EXPECT_EQ(g.w.control_at(g.centre("文字4")), &g["图4"]);
    g["图4"].set_visible(false);
    EXPECT_EQ(g.w.control_at(g.centre("文字4")), &g["文字4"]);
}

// Tab and Shift+Tab cycle through the shown, enabled controls that take the focus.
TEST(MainWindowKeys, FocusOrder) {
    {
        GameFixture g(5);  // panel hidden: its check box is out of the cycle
        std::vector<std::string> order;
        for (int i = 0; i < 4; ++i) {
            g.w.key(ui::Key::tab);
            order.push_back(g.w.focus()->name());
        }
        EXPECT_EQ(order, (std::vector<std::string>{"开始", "组合框1", "开始", "组合框1"}));
        g.w.key(ui::Key::backtab);
        EXPECT_EQ(g.w.focus()->name(), "开始");
        g["开始"].set_disabled(true);
        g.w.key(ui::Key::tab);
        g.w.key(ui::Key::tab);
        EXPECT_EQ(g.w.focus()->name(), "组合框1") << "a disabled control is skipped";
    }
    {
        GameFixture g(1);  // panel shown
        std::vector<std::string> order;
        for (int i = 0; i < 4; ++i) {
            g.w.key(ui::Key::tab);
            order.push_back(g.w.focus()->name());
        }
        EXPECT_EQ(order, (std::vector<std::string>{"开始", "组合框1", "阅读同意框", "开始"}));
        g.w.key(ui::Key::backtab);
        EXPECT_EQ(g.w.focus()->name(), "阅读同意框");
    }
}

// Space presses the focused button or toggles the focused check box, as a click does.
TEST(MainWindowKeys, SpaceClicks) {
    GameFixture g(1);
    g.w.key(ui::Key::tab);
    g.w.key(ui::Key::space);
    EXPECT_EQ(g["开始"].caption(), "回答");
    g.w.key(ui::Key::tab);
    g.w.key(ui::Key::tab);
    ASSERT_EQ(g.w.focus()->name(), "阅读同意框");
    g.platform.answers.push_back(ui::Answer::no);
    g.w.key(ui::Key::space);
    EXPECT_EQ(g.platform.questions.size(), 1u);
    EXPECT_TRUE(g["阅读同意框"].checked());
}

// Esc closes the window, unless the open size list takes it: then only the list closes.
TEST(MainWindowKeys, Escape) {
    GameFixture g;
    g.click("组合框1");
    ASSERT_EQ(g.w.open_list(), &g["组合框1"]);
    g.w.key(ui::Key::escape);
    EXPECT_EQ(g.w.open_list(), nullptr);
    EXPECT_EQ(g.platform.close_requests, 0);
    g.w.key(ui::Key::escape);
    EXPECT_EQ(g.platform.close_requests, 1);
}

}  // namespace
