// The interaction state the window keeps for every backend: hover, the keyboard cue, the
// window's own focus, the key-repeat rule and the state a painter draws each control in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fake_platform.h"
#include "ui/control_state.h"
#include "ui/window.h"

namespace {

using testing_support::FakePlatform;
using ui::Key;
using ui::Kind;

// A button, a check box, a combo box and a label with the hand pointer, side by side.
struct Row {
    Row() {
        w.connect(platform, platform);
        button = &w.add(Kind::push_button, "button", nullptr, {0, 0, 40, 20});
        check = &w.add(Kind::check_box, "check", nullptr, {50, 0, 40, 20});
        list = &w.add(Kind::combo_box, "list", nullptr, {100, 0, 40, 20});
        link = &w.add(Kind::label, "link", nullptr, {150, 0, 40, 20});
        button->set_caption("Go");
        check->set_caption("Agree");
        list->set_items({"3x3", "4x4", "5x5"});
        list->set_current_item(1);
        link->looks.hand_cursor = true;
        for (ui::Control* c : {button, check, list}) c->looks.tab_stop = true;
        w.set_tab_order({button, check, list});
        w.bind(*button, ui::Event::clicked, [this] { ++clicks; });
        w.bind(*check, ui::Event::clicked, [this] { ++clicks; });
        w.bind(*list, ui::Event::item_selected, [this] { ++picks; });
        w.create();
    }
    void click(ui::Point p) {
        w.press(p);
        w.release(p);
    }
    // Whether a repaint since the last clear() covered `c`.
    bool repainted(const ui::Control& c) const {
        for (const ui::Rect& r : platform.invalidated) {
            if (r == w.client_rect(c)) return true;
        }
        return false;
    }

    FakePlatform platform;
    ui::Window w{"interaction", 200, 100};
    ui::Control *button, *check, *list, *link;
    int clicks = 0;
    int picks = 0;
};

// What each control is drawn as follows from the pointer, the mouse button, the keyboard
// and the window's focus: one rule for every backend.
TEST(Interaction, StateOfEachControl) {
    struct Expected {
        bool enabled, pressed, hot, focused, focus_cue, open, checked;
    };
    struct Case {
        const char* what;
        std::function<void(Row&)> act;
        ui::Control* Row::*control;
        Expected state;
    };
    const Case cases[] = {
        {"at rest", [](Row&) {}, &Row::button, {true, false, false, false, false, false, false}},
        {"under the pointer",
         [](Row& r) {
             r.w.move({5, 5});
         },
         &Row::button,
         {true, false, true, false, false, false, false}},
        {"held down",
         [](Row& r) {
             r.w.press({5, 5});
         },
         &Row::button,
         {true, true, true, false, false, false, false}},
        {"held down, the pointer gone off it",
         [](Row& r) {
             r.w.press({5, 5});
             r.w.move({60, 5});
         },
         &Row::button,
         {true, false, false, false, false, false, false}},
        {"no neighbour is hot while a button is held",
         [](Row& r) {
             r.w.press({5, 5});
             r.w.move({60, 5});
         },
         &Row::check,
         {true, false, false, false, false, false, false}},
        {"focused by a click while the window has the focus, no cue without the keyboard",
         [](Row& r) {
             r.w.set_focused(true);
             r.click({5, 5});
         },
         &Row::button,
         {true, false, true, true, false, false, false}},
        {"a window without the focus shows no focused control",
         [](Row& r) {
             r.click({5, 5});
         },
         &Row::button,
         {true, false, true, false, false, false, false}},
        {"the cue once Tab was used",
         [](Row& r) {
             r.w.set_focused(true);
             r.w.key(Key::tab);
         },
         &Row::button,
         {true, false, false, true, true, false, false}},
        {"the cue goes with the window's focus",
         [](Row& r) {
             r.w.set_focused(true);
             r.w.key(Key::tab);
             r.w.set_focused(false);
         },
         &Row::button,
         {true, false, false, false, false, false, false}},
        {"Esc and Enter do not count as using the keyboard",
         [](Row& r) {
             r.w.set_focused(true);
             r.click({5, 5});
             r.w.key(Key::enter);
             r.w.key(Key::escape);
         },
         &Row::button,
         {true, false, true, true, false, false, false}},
        {"checked by a click",
         [](Row& r) {
             r.click({55, 5});
         },
         &Row::check,
         {true, false, true, false, false, false, true}},
        {"the open list",
         [](Row& r) {
             r.w.press({105, 5});
         },
         &Row::list,
         {true, false, true, false, false, true, false}},
        {"the open list keeps the focus but shows no cue: the cue is in the list",
         [](Row& r) {
             r.w.set_focused(true);
             r.w.key(Key::tab);
             r.w.key(Key::tab);
             r.w.key(Key::tab);
             r.w.key(Key::space);
         },
         &Row::list,
         {true, false, false, true, false, true, false}},
        {"a disabled control is never hot",
         [](Row& r) {
             r.button->set_disabled(true);
             r.w.move({5, 5});
         },
         &Row::button,
         {false, false, false, false, false, false, false}},
        {"the pointer left the window",
         [](Row& r) {
             r.w.move({5, 5});
             r.w.pointer_left();
         },
         &Row::button,
         {true, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row r;
        c.act(r);
        const ui::ControlState s = ui::state_of(r.w, *(r.*c.control));
        EXPECT_EQ(s.enabled, c.state.enabled);
        EXPECT_EQ(s.pressed, c.state.pressed);
        EXPECT_EQ(s.hot, c.state.hot);
        EXPECT_EQ(s.focused, c.state.focused);
        EXPECT_EQ(s.focus_cue, c.state.focus_cue);
        EXPECT_EQ(s.open, c.state.open);
        EXPECT_EQ(s.checked, c.state.checked);
    }
}

// A painter reads the text a control shows from its state: a caption, or the combo box's
// current item (none when no item is current).
TEST(Interaction, StateCarriesTheShownText) {
    Row r;
    EXPECT_EQ(ui::state_of(r.w, *r.button).text, "Go");
    EXPECT_EQ(ui::state_of(r.w, *r.list).text, "4x4");
    r.list->set_current_item(-1);
    EXPECT_EQ(ui::state_of(r.w, *r.list).text, "");
}

// The hover repaints exactly the controls whose looks change under the pointer, and the
// pointer's shape is the hand only over controls that ask for it.
TEST(Interaction, HoverRepaintsOnlyWhatChangesAndTheHandShowsWhereAsked) {
    Row r;
    r.platform.invalidated.clear();
    r.w.move({5, 5});
    EXPECT_EQ(r.w.hovered(), r.button);
    EXPECT_TRUE(r.repainted(*r.button));
    r.platform.invalidated.clear();
    r.w.move({6, 6});
    EXPECT_TRUE(r.platform.invalidated.empty()) << "still over the same button";
    r.w.move({155, 5});
    EXPECT_EQ(r.w.hovered(), r.link);
    EXPECT_TRUE(r.repainted(*r.button)) << "the button cools down";
    EXPECT_FALSE(r.repainted(*r.link)) << "a label looks the same under the pointer";

    EXPECT_EQ(r.w.pointer_at({155, 5}), ui::Pointer::hand);
    EXPECT_EQ(r.w.pointer_at({5, 5}), ui::Pointer::arrow);
    EXPECT_EQ(r.w.pointer_at({195, 50}), ui::Pointer::arrow);
    r.link->set_visible(false);
    EXPECT_EQ(r.w.pointer_at({155, 5}), ui::Pointer::arrow);
}

// A click that is not the pointer's (a screen reader's press) clicks where it is told and
// leaves the hover where the pointer is.
TEST(Interaction, AClickElsewhereLeavesTheHover) {
    Row r;
    r.w.move({55, 5});
    r.w.click_at({5, 5});
    EXPECT_EQ(r.clicks, 1);
    EXPECT_EQ(r.w.hovered(), r.check);
    EXPECT_FALSE(ui::state_of(r.w, *r.button).hot);
}

// A held key repeats movement (Tab, the arrows), never a click, a pick or a close; and the
// first key that shows where the focus is repaints the focused control once.
TEST(Interaction, HeldKeysRepeatMovementOnly) {
    Row r;
    r.w.set_focused(true);
    r.click({5, 5});  // the button has the focus; the keyboard is not yet used
    ASSERT_EQ(r.clicks, 1);
    r.platform.invalidated.clear();
    r.w.key(Key::space);
    EXPECT_TRUE(r.repainted(*r.button)) << "the cue appears";
    EXPECT_EQ(r.clicks, 2);
    r.w.key(Key::space, true);
    r.w.key(Key::space, true);
    EXPECT_EQ(r.clicks, 2) << "a held Space clicks once";

    r.w.key(Key::escape);
    r.w.key(Key::escape, true);
    EXPECT_EQ(r.platform.close_requests, 1) << "a held Esc closes once";

    r.w.key(Key::tab);
    r.w.key(Key::tab, true);
    EXPECT_EQ(r.w.focus(), r.list) << "a held Tab moves on";
    r.w.key(Key::down, true);
    EXPECT_EQ(r.list->current_item(), 2) << "a held arrow moves on";
    EXPECT_EQ(r.picks, 1);

    r.w.key(Key::space);
    ASSERT_EQ(r.w.open_list(), r.list);
    r.w.key(Key::up, true);
    EXPECT_EQ(r.w.list_highlight(), 1);
    r.w.key(Key::enter, true);
    EXPECT_EQ(r.w.open_list(), r.list) << "a held Enter picks nothing";
    r.w.key(Key::enter);
    EXPECT_EQ(r.w.open_list(), nullptr);
    EXPECT_EQ(r.list->current_item(), 1);
    EXPECT_EQ(r.picks, 2);
}

}  // namespace
