// The control model on a small window of its own: the pointer rule, events, and the
// semantics of property writes.
#include "ui/window.h"

#include <gtest/gtest.h>

#include "fake_platform.h"

namespace {

using testing_support::FakePlatform;
using ui::Event;
using ui::Kind;

// A window with a panel group box lying over a base group box:
//   panel (0,0 100x100): picture (10,10 20x20) over label (10,10 20x20), note (60,60 30x30)
//   base  (0,0 200x200): button (50,5 30x20), check (120,120 40x20), list (120,150 50x20)
class SmallWindow : public ::testing::Test {
  protected:
    SmallWindow() {
        w.connect(platform, platform);
        panel = &w.add(Kind::group_box, "panel", nullptr, {0, 0, 100, 100});
        base = &w.add(Kind::group_box, "base", nullptr, {0, 0, 200, 200});
        picture = &w.add(Kind::picture_box, "picture", panel, {10, 10, 20, 20});
        label = &w.add(Kind::label, "label", panel, {10, 10, 20, 20});
        note = &w.add(Kind::transparent_label, "note", panel, {60, 60, 30, 30});
        button = &w.add(Kind::push_button, "button", base, {50, 5, 30, 20});
        check = &w.add(Kind::check_box, "check", base, {120, 120, 40, 20});
        list = &w.add(Kind::combo_box, "list", base, {120, 150, 50, 20});
        timer = &w.add(Kind::timer, "timer", base, {0, 0, 32, 32});
        list->set_items({"a", "b", "c"});
        list->set_current_item(0);
        for (auto* c : {picture, label, button, check}) {
            w.bind(*c, Event::pressed, [this, c] { log.push_back(c->name() + ".pressed"); });
            w.bind(*c, Event::clicked, [this, c] {
                log.push_back(c->name() + ".clicked" + (c->checked() ? "+" : ""));
            });
        }
        w.bind(*note, Event::moved, [this] { log.push_back("note.moved"); });
        w.bind(*list, Event::item_selected, [this] { log.push_back("list.selected"); });
        w.bind(*timer, Event::tick, [this] { log.push_back("tick"); });
    }

    FakePlatform platform;
    ui::Window w{"small", 200, 200};
    ui::Control *panel, *base, *picture, *label, *note, *button, *check, *list, *timer;
    std::vector<std::string> log;
};

// The topmost shown, enabled control under the pointer takes it; group boxes never do.
TEST_F(SmallWindow, PointerRule) {
    struct Case {
        const char* state;
        std::function<void()> set_up;
        ui::Point at;
        const char* expected;  // nullptr: nothing takes it
    };
    const Case cases[] = {
        {"picture over its label", [] {}, {15, 15}, "picture"},
        {"hidden picture uncovers the label",
         [&] { picture->set_visible(false); },
         {15, 15},
         "label"},
        {"disabled picture passes to the label",
         [&] { picture->set_disabled(true); },
         {15, 15},
         "label"},
        {"panel passes its uncovered area", [] {}, {55, 10}, "button"},
        {"transparent label takes the pointer", [] {}, {70, 70}, "note"},
        {"hidden panel hides its controls", [&] { panel->set_visible(false); }, {15, 15}, nullptr},
        {"disabled button lets the press pass",
         [&] { button->set_disabled(true); },
         {55, 10},
         nullptr},
        {"group box alone takes nothing", [] {}, {150, 50}, nullptr},
        {"half-open right edge", [] {}, {80, 10}, nullptr},
        {"left edge included", [] {}, {50, 10}, "button"},
        {"outside the client area", [] {}, {-1, 10}, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from the same state.
        picture->set_visible(true);
        picture->set_disabled(false);
        panel->set_visible(true);
        button->set_disabled(false);
        c.set_up();
        const ui::Control* got = w.control_at(c.at);
        if (c.expected) {
            ASSERT_NE(got, nullptr) << c.state;
            EXPECT_EQ(got->name(), c.expected) << c.state;
        } else {
            EXPECT_EQ(got, nullptr) << c.state << ": " << (got ? got->name() : "");
        }
    }
}

// A press goes only to the control it lands on, even one without a handler.
// The view hears that what a screen reader is told may have changed with every change a
// reader can notice, and not with those it cannot.
TEST_F(SmallWindow, ReaderNewsComesWithEveryChangeAReaderCanNotice) {
    struct Case {
        const char* change;
        std::function<void()> make;
        bool news;
    };
    const Case cases[] = {
        {"a caption", [&] { button->set_caption("go"); }, true},
        {"a hidden control", [&] { check->set_visible(false); }, true},
        {"a check", [&] { check->set_checked(true); }, true},
        {"the focus by a click",
         [&] {
             button->looks.tab_stop = true;
             w.press({60, 10});
             w.release({60, 10});
         },
         true},
        {"the window's keyboard focus", [&] { w.set_focused(true); }, true},
        {"the list opened",
         [&] {
             w.press({130, 155});
         },
         true},
        {"the list closed", [&] { w.close_list(); }, true},
        {"a timer's period", [&] { timer->set_timer_period(100); }, false},
        {"a caption written unchanged", [&] { button->set_caption("go"); }, false},
    };
    for (const Case& c : cases) {
        platform.reader_news = 0;
        c.make();
        EXPECT_EQ(platform.reader_news > 0, c.news) << c.change;
    }
}

TEST_F(SmallWindow, ControlWithoutHandlerSwallowsThePress) {
    w.bind(*picture, Event::pressed, nullptr);
    w.press({15, 15});
    EXPECT_TRUE(log.empty());
    picture->set_visible(false);
    w.press({15, 15});
    EXPECT_EQ(log, std::vector<std::string>{"label.pressed"});
}

// A button is clicked when the release comes over it after a press over it.
TEST_F(SmallWindow, ButtonClicksOnReleaseOverIt) {
    w.press({55, 10});
    EXPECT_EQ(w.armed(), button);
    w.move({150, 150});
    EXPECT_FALSE(w.armed_inside());
    w.release({150, 150});
    EXPECT_TRUE(log.empty());
    w.press({55, 10});
    w.release({56, 11});
    EXPECT_EQ(log, std::vector<std::string>{"button.clicked"});
    EXPECT_EQ(w.armed(), nullptr);
}

// A check box toggles before its clicked event; writing checked raises nothing.
TEST_F(SmallWindow, CheckBoxTogglesThenRaisesClicked) {
    check->set_checked(true);
    EXPECT_TRUE(log.empty());
    w.press({125, 125});
    w.release({125, 125});
    w.press({125, 125});
    w.release({125, 125});
    EXPECT_EQ(log, (std::vector<std::string>{"check.clicked", "check.clicked+"}));
}

// Moves raise the moved event of picture boxes and transparent labels only.
TEST_F(SmallWindow, MovesReachTransparentLabels) {
    w.move({70, 70});
    w.move({55, 10});
    EXPECT_EQ(log, std::vector<std::string>{"note.moved"});
}

// Picking from the open list raises item selected, the selected item included;
// a press elsewhere only closes the list.
TEST_F(SmallWindow, ListPicks) {
    w.press({130, 155});
    ASSERT_EQ(w.open_list(), list);
    w.choose_item(0);
    EXPECT_EQ(list->current_item(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"list.selected"});
    w.press({130, 155});
    w.press({55, 10});
    EXPECT_EQ(w.open_list(), nullptr);
    EXPECT_EQ(w.armed(), nullptr) << "the closing press reaches nothing else";
    w.press({130, 155});
    w.key(ui::Key::down);
    w.key(ui::Key::enter);
    EXPECT_EQ(list->current_item(), 1);
    EXPECT_EQ(log.size(), 2u);
}

// 0 stops the timer, a new period restarts it, the period in force changes nothing.
TEST_F(SmallWindow, TimerPeriodRule) {
    timer->set_timer_period(1000);
    platform.advance(999);
    EXPECT_TRUE(log.empty());
    platform.advance(1);
    EXPECT_EQ(log.size(), 1u);
    platform.advance(400);
    timer->set_timer_period(1000);  // in force: the next tick stays 600 ms away
    EXPECT_EQ(platform.next_due(*timer), platform.now_ms + 600);
    timer->set_timer_period(300);  // new: restarts from now
    EXPECT_EQ(platform.next_due(*timer), platform.now_ms + 300);
    timer->set_timer_period(0);
    EXPECT_FALSE(platform.running(*timer));
    platform.advance(5000);
    EXPECT_EQ(log.size(), 1u);
    timer->set_timer_period(1000);
    EXPECT_EQ(platform.next_due(*timer), platform.now_ms + 1000);
}

// Texts are stored as written, absent equals "", and a read is the caller's own copy.
TEST_F(SmallWindow, TextProperties) {
    EXPECT_EQ(label->caption(), "");
    EXPECT_EQ(label->tag(), "");
    label->set_caption("选择错误");
    label->set_tag("36");
    ui::Text copy = label->caption();
    copy[0] = 'x';
    EXPECT_EQ(label->caption(), "选择错误");
    EXPECT_EQ(label->tag(), "36");
}

// One handler runs at a time, to its end: input that arrives while it runs, as it can in
// the nested loop of a question, is dropped, whatever it would have reached; once the
// handler has returned, input is taken up again.
TEST_F(SmallWindow, InputDuringAHandlerIsDropped) {
    w.bind(*button, Event::clicked, [this] {
        log.push_back("button.clicked");
        EXPECT_TRUE(w.handling());
        w.press({15, 15});  // the picture's press handler
        w.press({55, 10});  // the button again
        w.release({55, 10});
        w.key(ui::Key::space);  // the focused button
        timer->set_timer_period(10);
        platform.advance(10);  // a tick falling due
        timer->set_timer_period(0);
    });
    w.press({55, 10});
    w.release({55, 10});
    EXPECT_EQ(log, std::vector<std::string>{"button.clicked"});
    EXPECT_FALSE(w.handling());
    w.press({15, 15});
    EXPECT_EQ(log.back(), "picture.pressed");
}

// Writes repaint only what shows: nothing inside a hidden panel, the control's own area
// otherwise, and both places when it moves.
TEST_F(SmallWindow, WritesRepaintOnlyWhatChanged) {
    platform.invalidated.clear();
    note->set_caption("x");
    EXPECT_EQ(platform.invalidated, (std::vector<ui::Rect>{ui::Rect{60, 60, 30, 30}}));
    platform.invalidated.clear();
    note->set_caption("x");
    EXPECT_TRUE(platform.invalidated.empty()) << "an unchanged value repaints nothing";
    button->set_left(0);
    EXPECT_EQ(platform.invalidated,
              (std::vector<ui::Rect>{ui::Rect{50, 5, 30, 20}, ui::Rect{0, 5, 30, 20}}));
    panel->set_visible(false);
    platform.invalidated.clear();
    note->set_caption("y");
    EXPECT_TRUE(platform.invalidated.empty());
}

}  // namespace
