// What a screen reader is shown of a window: the exposed controls in reading order with
// their roles and names through the game's phases, exposure against opaque controls
// above, the states, the actions and the news between two snapshots.
#include "ui/accessibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"

namespace ui {

void PrintTo(Role role, std::ostream* os) {
    static const char* const names[] = {"none",      "button",      "check_box",
                                        "combo_box", "static_text", "graphic"};
    *os << names[static_cast<int>(role)];
}

}  // namespace ui

namespace {

using testing_support::FakePlatform;
using testing_support::GameFixture;
using ui::AccessibleAction;
using ui::AccessibleChange;
using ui::Role;
using What = AccessibleChange::What;

// One exposed control as read out: what it is and what it is called.
struct Heard {
    Role role;
    std::string name;
    friend bool operator==(const Heard&, const Heard&) = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
    ui::PrintTo(h.role, os);
    *os << " \"" << h.name << '"';
}

std::vector<Heard> read_out(const ui::Window& w) {
    std::vector<Heard> out;
    for (const ui::Control* c : ui::exposed_controls(w)) {
        const ui::AccessibleInfo info = ui::describe(w, *c);
        EXPECT_TRUE(info.exposed) << c->name();
        out.push_back({info.role, info.name});
    }
    return out;
}

std::vector<Heard> tiles(Role role, int count) {
    std::vector<Heard> out;
    for (int i = 1; i <= count; ++i) out.push_back({role, "第" + std::to_string(i) + "格"});
    return out;
}

std::vector<Heard> joined(std::vector<Heard> a, const std::vector<Heard>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The exposed controls of the main window in reading order through the phases of a turn
// and with the preface panel over the board: nothing hidden or covered is read, the tiles
// row by row, the panel below left to right.
TEST(Accessibility, ReadingOrderThroughThePhases) {
    const Heard verdict{Role::static_text, ""};
    const Heard sizes{Role::combo_box, "3x3"};
    const Heard start{Role::button, texts::start};
    const Heard question{Role::graphic, "题目图片"};
    struct Case {
        const char* phase;
        int preface_draw;
        std::function<void(GameFixture&)> reach;
        std::vector<Heard> heard;
    };
    const std::vector<Case> cases = {
        {"start", 5, [](GameFixture&) {}, joined(tiles(Role::graphic, 9), {verdict, sizes, start})},
        {"memorising", 5, [](GameFixture& g) { g.click(names::start); },
         joined(tiles(Role::graphic, 9), {verdict, sizes, {Role::button, texts::answer}})},
        {"answering", 5, [](GameFixture& g) { g.deal_and_answer(); },
         joined(tiles(Role::button, 9), {verdict, question, sizes, start})},
        {"4x4", 5, [](GameFixture& g) { g.pick_size(1); },
         joined(tiles(Role::graphic, 16), {verdict, {Role::combo_box, "4x4"}, start})},
        {"preface",
         1,
         [](GameFixture&) {},
         {{Role::static_text, texts::countdown_from},
          {Role::static_text, "前言"},
          {Role::static_text,
           "少儿成长；专注教育 业余作品；绝无病毒 欢迎转载；免费使用 版权所有；翻版必究"},
          {Role::check_box, "已阅读并同意"},
          {Role::button, "指纹"}}},
    };
    for (const Case& c : cases) {
        GameFixture g(c.preface_draw);
        c.reach(g);
        EXPECT_EQ(read_out(g.w), c.heard) << c.phase;
        // The snapshot, which the Windows provider reads, says the same in the same order as
        // the per-control calls the Linux one makes.
        const ui::AccessibleSnapshot s = ui::snapshot(g.w);
        EXPECT_EQ(s.order, ui::exposed_controls(g.w)) << c.phase;
        for (const ui::AccessibleInfo& info : s.controls) {
            EXPECT_EQ(info, ui::describe(g.w, *info.control))
                << c.phase << " " << info.control->name();
        }
    }
}

// A small window: a button beneath two opaque labels listed before it (on top). Neither
// label covers the button alone; together they may, and then it is not exposed.
class Covering : public testing::Test {
  public:
    void SetUp() override {
        w.connect(platform, platform);
        w.bind(button, ui::Event::clicked, [this] { ++clicks; });
    }

    FakePlatform platform;
    ui::Window w{"t", 120, 60};
    ui::Control& left = w.add(ui::Kind::label, "left", nullptr, {0, 0, 50, 40});
    ui::Control& right = w.add(ui::Kind::label, "right", nullptr, {50, 0, 70, 40});
    ui::Control& button = w.add(ui::Kind::push_button, "button", nullptr, {20, 10, 60, 20});
    int clicks = 0;
};

// The button is exposed exactly when some part of it is left uncovered by opaque shown
// controls above it: not under two abutting labels, but beside a gap between them, with
// one of them hidden or not opaque, or where it reaches past them.
TEST_F(Covering, ExposedWhereOpaqueNeighboursLeaveSomething) {
    struct Case {
        const char* what;
        std::function<void(Covering&)> arrange;
        bool exposed;
    };
    const std::vector<Case> cases = {
        {"two abutting labels", [](Covering&) {}, false},
        {"a strip between them", [](Covering& t) { t.right.set_left(52); }, true},
        {"overlapping labels", [](Covering& t) { t.right.set_left(30); }, false},
        {"the right one hidden", [](Covering& t) { t.right.set_visible(false); }, true},
        {"a row below them", [](Covering& t) { t.button.set_height(31); }, true},
        {"the button hidden", [](Covering& t) { t.button.set_visible(false); }, false},
        {"no role",
         [](Covering& t) {
             t.right.set_left(52);
             t.button.looks.accessible.role = Role::none;
         },
         false},
    };
    for (const Case& c : cases) {
        left.set_left(0);
        right.set_left(50);
        right.set_visible(true);
        button.set_height(20);
        button.set_visible(true);
        button.looks.accessible.role = Role::button;
        c.arrange(*this);
        EXPECT_EQ(ui::exposed(w, button), c.exposed) << c.what;
        const auto order = ui::exposed_controls(w);
        EXPECT_EQ(std::count(order.begin(), order.end(), &button), c.exposed ? 1 : 0) << c.what;
        EXPECT_EQ(ui::describe(w, button).states.invisible, !c.exposed) << c.what;
    }
}

// A transparent label paints only its caption: it covers nothing.
TEST(Exposure, TransparentNeighboursCoverNothing) {
    ui::Window win{"t", 120, 60};
    win.add(ui::Kind::transparent_label, "over", nullptr, {0, 0, 120, 60});
    ui::Control& under = win.add(ui::Kind::push_button, "under", nullptr, {20, 10, 60, 20});
    EXPECT_TRUE(ui::exposed(win, under));
    win.add(ui::Kind::group_box, "panel", nullptr, {0, 0, 120, 60});
    ui::Control& beneath = win.add(ui::Kind::push_button, "beneath", nullptr, {20, 10, 60, 20});
    EXPECT_TRUE(ui::exposed(win, under));
    EXPECT_FALSE(ui::exposed(win, beneath)) << "a group box fills its place";
}

// A press action clicks the button where the labels leave a strip through its centre, and
// does nothing while it is covered, though the labels pass no press there.
TEST_F(Covering, PressActsOnlyWhereExposed) {
    EXPECT_FALSE(ui::perform(w, button, AccessibleAction::press));
    EXPECT_EQ(clicks, 0);
    right.set_left(52);
    EXPECT_FALSE(ui::perform(w, button, AccessibleAction::toggle)) << "not offered";
    EXPECT_TRUE(ui::perform(w, button, AccessibleAction::press));
    EXPECT_EQ(clicks, 1);
    // Exposed through a strip beside its centre, which the pointer rule gives to the label.
    left.set_width(52);
    right.set_left(60);
    ASSERT_TRUE(ui::exposed(w, button));
    EXPECT_FALSE(ui::perform(w, button, AccessibleAction::press));
    EXPECT_EQ(clicks, 1);
}

// Names: a caption's white space runs read as one space; without a caption the given
// name; a list's current item is its name and value.
TEST(Accessibility, NamesAndDescriptions) {
    EXPECT_EQ(ui::simplified("  a\r\n\r\nb\t c  "), "a b c");
    EXPECT_EQ(ui::simplified("甲\u3000\u00a0乙\u2028"), "甲 乙");
    EXPECT_EQ(ui::simplified(" \n "), "");
    GameFixture g;
    const ui::AccessibleInfo sizes = ui::describe(g.w, g[names::size_list]);
    EXPECT_EQ(sizes.name, "3x3");
    EXPECT_EQ(sizes.value, "3x3");
    EXPECT_EQ(sizes.description, "棋盘大小");
    g[names::size_list].set_current_item(-1);
    EXPECT_EQ(ui::describe(g.w, g[names::size_list]).name, "");
    const ui::AccessibleInfo tile = ui::describe(g.w, g[names::tile_picture(4)]);
    EXPECT_EQ(tile.name, "第4格");
    EXPECT_EQ(tile.value, "");
    EXPECT_EQ(tile.place, g.w.clipped_rect(g[names::tile_picture(4)]));
}

// The states follow the model: the button pressed while held with the pointer over it,
// focused only while the window holds the keyboard focus, disabled while answering; the
// list collapsed or expanded; hidden controls invisible.
TEST(Accessibility, States) {
    GameFixture g;
    const auto states = [&](std::string_view name) { return ui::describe(g.w, g[name]).states; };
    ui::AccessibleStates start = states(names::start);
    EXPECT_TRUE(start.focusable);
    EXPECT_FALSE(start.disabled || start.focused || start.pressed || start.invisible);
    EXPECT_FALSE(start.checkable || start.expandable || start.has_popup);

    g.press(names::start);
    EXPECT_TRUE(states(names::start).pressed);
    g.w.move({0, 0});
    EXPECT_FALSE(states(names::start).pressed) << "the pointer left it";
    g.w.release({0, 0});
    ASSERT_EQ(g.w.focus(), &g[names::start]);
    EXPECT_FALSE(states(names::start).focused) << "the window has no keyboard focus";
    g.w.set_focused(true);
    EXPECT_TRUE(states(names::start).focused);

    const ui::AccessibleStates list = states(names::size_list);
    EXPECT_TRUE(list.expandable && list.has_popup && list.collapsed && list.focusable);
    EXPECT_FALSE(list.expanded);
    g.click(names::size_list);
    EXPECT_TRUE(states(names::size_list).expanded);
    EXPECT_FALSE(states(names::size_list).collapsed);
    g.w.close_list();

    EXPECT_TRUE(states(names::question_picture).invisible);
    EXPECT_TRUE(states(names::question_picture).offscreen);
    g.deal_and_answer();
    EXPECT_TRUE(states(names::start).disabled);
    EXPECT_TRUE(ui::describe(g.w, g[names::start]).actions.empty());
    EXPECT_FALSE(states(names::question_picture).invisible);

    GameFixture preface(1);
    const ui::AccessibleStates agree = ui::describe(preface.w, preface[names::agreement]).states;
    EXPECT_TRUE(agree.checkable && agree.checked);
    preface[names::agreement].set_checked(false);
    EXPECT_FALSE(ui::describe(preface.w, preface[names::agreement]).states.checked);
    EXPECT_TRUE(ui::describe(preface.w, preface[names::start]).states.invisible)
        << "under the panel";
}

// What every backend looks up in a snapshot: a control's description, the exposed control
// holding the focus, and the number a control goes by.
TEST(Accessibility, LookupsInASnapshot) {
    GameFixture g;
    ui::AccessibleSnapshot s = ui::snapshot(g.w);
    const ui::AccessibleInfo* start = ui::info_in(s, g[names::start]);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(*start, ui::describe(g.w, g[names::start]));
    EXPECT_EQ(ui::info_in(s, g[names::preface_clock]), nullptr) << "a timer does not speak";
    EXPECT_EQ(ui::focused_in(s), nullptr) << "the window has no keyboard focus";

    g.w.set_focused(true);
    g.click(names::start);
    s = ui::snapshot(g.w);
    EXPECT_EQ(ui::focused_in(s), &g[names::start]);
    // A focused control that a reader cannot find now is not the focused exposed control.
    g[names::start].set_visible(false);
    EXPECT_EQ(ui::focused_in(ui::snapshot(g.w)), nullptr);

    int expected = 0;
    for (const ui::Control& c : g.w.controls()) {
        EXPECT_EQ(ui::control_of(g.w, expected), &c);
        EXPECT_EQ(ui::index_of(g.w, c), expected++);
    }
    EXPECT_EQ(ui::control_of(g.w, expected), nullptr);
    EXPECT_EQ(ui::control_of(g.w, -1), nullptr);
    GameFixture other;
    EXPECT_EQ(ui::index_of(g.w, other[names::start]), -1);
}

// The actions each control offers: press for the button, the fingerprint and the bare
// tiles; toggle for a check box; open for the list; none for plain texts and pictures.
TEST(Accessibility, OfferedActions) {
    using Actions = std::vector<AccessibleAction>;
    GameFixture g;
    g.deal_and_answer();
    const auto actions = [](GameFixture& f, std::string_view name) {
        return ui::describe(f.w, f[name]).actions;
    };
    EXPECT_EQ(actions(g, names::size_list), Actions{AccessibleAction::open_list});
    EXPECT_EQ(actions(g, names::tile_label(1)), Actions{AccessibleAction::press});
    EXPECT_EQ(actions(g, names::question_picture), Actions{});
    EXPECT_EQ(actions(g, names::verdict), Actions{});
    GameFixture preface(1);
    EXPECT_EQ(actions(preface, names::fingerprint), Actions{AccessibleAction::press});
    EXPECT_EQ(actions(preface, names::agreement), Actions{AccessibleAction::toggle});
    EXPECT_EQ(actions(preface, names::preface_heading), Actions{});
}

// A list shows a reader its items, which is the current one, whether they can be picked
// and whether their rows show; open, it offers to close, and closing keeps the item.
TEST(Accessibility, TheListsItems) {
    GameFixture g;
    ui::Control& list = g[names::size_list];
    const auto items = [&] { return ui::describe(g.w, list).items; };
    const auto item = [&](std::string name, bool selected, bool enabled, bool shown) {
        return ui::AccessibleItem{std::move(name), selected, enabled, shown};
    };
    using Items = std::vector<ui::AccessibleItem>;
    EXPECT_EQ(items(), (Items{item("3x3", true, true, false), item("4x4", false, true, false),
                              item("5x5", false, true, false), item("6x6", false, true, false)}));
    EXPECT_EQ(
        ui::describe(g.w, list).abilities,
        (std::vector<AccessibleAction>{AccessibleAction::open_list, AccessibleAction::close_list}));

    EXPECT_FALSE(ui::perform(g.w, list, AccessibleAction::close_list)) << "it is closed";
    ASSERT_TRUE(ui::perform(g.w, list, AccessibleAction::open_list));
    EXPECT_EQ(items()[1], item("4x4", false, true, true));
    EXPECT_EQ(ui::describe(g.w, list).actions, std::vector{AccessibleAction::close_list});
    g.w.key(ui::Key::down, false);
    EXPECT_TRUE(items()[0].selected) << "a highlight is not a pick";
    EXPECT_TRUE(ui::perform(g.w, list, AccessibleAction::close_list));
    EXPECT_EQ(g.w.open_list(), nullptr);
    EXPECT_EQ(list.current_item(), 0);

    list.set_disabled(true);
    EXPECT_EQ(items()[2], item("5x5", false, false, false));
    EXPECT_TRUE(ui::describe(g.w, list).actions.empty());
    EXPECT_EQ(ui::describe(g.w, list).abilities.size(), 2u) << "what it is made to do stays";
    EXPECT_FALSE(ui::pick(g.w, list, 2)) << "a disabled list's item cannot be picked";
    EXPECT_EQ(list.current_item(), 0);
    EXPECT_TRUE(ui::describe(g.w, g[names::start]).items.empty());
}

// Performing: a press of 开始 deals a board, the list's action opens it, and a press of a
// control under the preface panel does nothing though the panel passes the pointer on.
TEST(Accessibility, PerformedActionsPlayTheGame) {
    GameFixture g;
    EXPECT_TRUE(ui::perform(g.w, g[names::start], AccessibleAction::press));
    EXPECT_EQ(g[names::start].caption(), texts::answer);
    EXPECT_TRUE(ui::perform(g.w, g[names::start], AccessibleAction::press));
    const int tile = g.question_tile();
    ASSERT_NE(tile, 0);
    EXPECT_TRUE(ui::perform(g.w, g[names::tile_label(tile)], AccessibleAction::press));
    EXPECT_EQ(g[names::verdict].caption(), texts::right);
    EXPECT_TRUE(ui::perform(g.w, g[names::size_list], AccessibleAction::open_list));
    EXPECT_EQ(g.w.open_list(), &g[names::size_list]);

    GameFixture preface(1);
    ASSERT_EQ(preface.w.control_at(preface.centre(names::start)), &preface[names::start]);
    EXPECT_FALSE(ui::perform(preface.w, preface[names::start], AccessibleAction::press));
    EXPECT_EQ(preface[names::start].caption(), texts::start);
}

// Toggling the agreement box asks the exit question; while it is open a handler runs, so
// no action is performed (the fingerprint's press dismisses nothing); answered No, the box
// is checked again, and the fingerprint's press then dismisses the panel.
TEST(Accessibility, NothingIsPerformedWhileAHandlerRuns) {
    GameFixture g(1);
    g.platform.answers.push_back(ui::Answer::no);
    bool performed_while_asking = true;
    g.platform.while_asking = [&] {
        EXPECT_FALSE(g[names::agreement].checked());
        performed_while_asking = ui::perform(g.w, g[names::fingerprint], AccessibleAction::press);
    };
    EXPECT_TRUE(ui::perform(g.w, g[names::agreement], AccessibleAction::toggle));
    ASSERT_EQ(g.platform.questions.size(), 1u);
    EXPECT_FALSE(performed_while_asking);
    EXPECT_TRUE(g[names::preface_panel].visible());
    EXPECT_TRUE(g[names::agreement].checked());
    EXPECT_EQ(g.platform.close_requests, 0);

    EXPECT_TRUE(ui::perform(g.w, g[names::fingerprint], AccessibleAction::press));
    EXPECT_FALSE(g[names::preface_panel].visible());
}

// A reader's hit test: the control the pointer rule gives the point, where it is exposed;
// a covered control that takes the pointer gives way to the smallest exposed one there;
// nothing where no exposed control lies.
TEST(Accessibility, ControlAtAPoint) {
    GameFixture g;
    GameFixture preface(1);
    struct Case {
        const char* what;
        GameFixture& fixture;
        std::string at;       // a control whose centre is pressed
        std::string reached;  // the control found there; empty for none
    };
    const std::vector<Case> cases = {
        {"开始", g, std::string(names::start), std::string(names::start)},
        {"a tile's picture over its label", g, names::tile_picture(5), names::tile_picture(5)},
        {"开始 under the preface panel", preface, std::string(names::start), ""},
        {"the fingerprint", preface, std::string(names::fingerprint),
         std::string(names::fingerprint)},
    };
    for (const Case& c : cases) {
        const auto order = ui::exposed_controls(c.fixture.w);
        const ui::Control* found = ui::accessible_at(c.fixture.w, order, c.fixture.centre(c.at));
        if (c.reached.empty()) {
            EXPECT_NE(found, &c.fixture[c.at]) << c.what;
        } else {
            EXPECT_EQ(found, &c.fixture[c.reached]) << c.what;
        }
    }
    EXPECT_EQ(ui::accessible_at(g.w, ui::exposed_controls(g.w), {-5, -5}), nullptr);
}

// The verdict alone is live: a reader announces its new name as it comes.
TEST(Accessibility, TheVerdictIsLive) {
    GameFixture g;
    const ui::AccessibleSnapshot s = ui::snapshot(g.w);
    std::vector<std::string> live;
    for (const ui::AccessibleInfo& info : s.controls) {
        if (info.live) live.push_back(info.control->name());
    }
    EXPECT_EQ(live, std::vector<std::string>{std::string(names::verdict)});
}

// Picking a list's item as a reader selects it: the list opens and the item is picked, as
// the pointer would do it; nothing while a handler runs, nothing for an item it lacks,
// nothing while the list is covered by the preface.
TEST(Accessibility, PickingAnItem) {
    GameFixture g;
    EXPECT_FALSE(ui::pick(g.w, g[names::size_list], 4)) << "no fifth item";
    EXPECT_EQ(g[names::size_list].current_item(), 0);
    EXPECT_TRUE(ui::pick(g.w, g[names::size_list], 2));
    EXPECT_EQ(g[names::size_list].current_item(), 2);
    EXPECT_EQ(g.w.open_list(), nullptr) << "the pick closes the list";
    EXPECT_EQ(read_out(g.w), joined(tiles(Role::graphic, 25), {{Role::static_text, ""},
                                                               {Role::combo_box, "5x5"},
                                                               {Role::button, texts::start}}));

    GameFixture preface(1);
    EXPECT_FALSE(ui::pick(preface.w, preface[names::size_list], 1)) << "under the panel";
    EXPECT_EQ(preface[names::size_list].current_item(), 0);

    GameFixture asking(1);
    asking.platform.answers.push_back(ui::Answer::no);
    bool picked_while_asking = true;
    asking.platform.while_asking = [&] {
        picked_while_asking = ui::pick(asking.w, asking[names::size_list], 1);
    };
    EXPECT_TRUE(ui::perform(asking.w, asking[names::agreement], AccessibleAction::toggle));
    EXPECT_FALSE(picked_while_asking);
}

// The news between the snapshots before and after one change.
std::vector<AccessibleChange> news_of(GameFixture& g, const std::function<void()>& change) {
    const ui::AccessibleSnapshot before = ui::snapshot(g.w);
    change();
    return ui::changes(before, ui::snapshot(g.w));
}

std::size_t count_of(const std::vector<AccessibleChange>& news, What what) {
    return static_cast<std::size_t>(std::count_if(
        news.begin(), news.end(), [&](const AccessibleChange& c) { return c.what == what; }));
}

// Nothing changed, nothing told; a new verdict is one name change of the verdict alone;
// a list pick its value, then its name; a check box its checked state alone; the focus
// the focused state and the focus itself.
TEST(Accessibility, NewsOfSmallChanges) {
    GameFixture g;
    const ui::Control* verdict = &g[names::verdict];
    const ui::Control* list = &g[names::size_list];
    const ui::Control* start = &g[names::start];
    EXPECT_TRUE(news_of(g, [] {}).empty());
    EXPECT_EQ(news_of(g, [&] { g[names::verdict].set_caption(texts::wrong); }),
              (std::vector<AccessibleChange>{{What::name, verdict, {}}}));
    EXPECT_TRUE(news_of(g, [&] { g[names::verdict].set_caption(texts::wrong); }).empty());

    const auto picked = news_of(g, [&] { g[names::size_list].set_current_item(2); });
    EXPECT_EQ(picked,
              (std::vector<AccessibleChange>{{What::value, list, {}}, {What::name, list, {}}}));

    g.w.set_focused(true);
    ui::AccessibleStates focused;
    focused.focused = true;
    EXPECT_EQ(
        news_of(g, [&] { g.w.key(ui::Key::tab); }),
        (std::vector<AccessibleChange>{{What::states, start, focused}, {What::focus, start, {}}}));
    EXPECT_EQ(news_of(g, [&] { g.w.set_focused(false); }),
              (std::vector<AccessibleChange>{{What::states, start, focused}}));

    GameFixture preface(1);
    ui::AccessibleStates checked;
    checked.checked = true;
    EXPECT_EQ(news_of(preface, [&] { preface[names::agreement].set_checked(false); }),
              (std::vector<AccessibleChange>{{What::states, &preface[names::agreement], checked}}));
}

// The phases as news: the Answer press hides the nine tile pictures, shows the nine bare
// tiles and the question picture, renames and disables 开始, and reorders the list; a
// guess renames the verdict; dismissing the preface hides its five and shows the board.
TEST(Accessibility, NewsOfThePhases) {
    GameFixture g;
    g.click(names::start);
    const auto answering = news_of(g, [&] { g.click(names::start); });
    EXPECT_EQ(count_of(answering, What::hidden), 9u);
    EXPECT_EQ(count_of(answering, What::shown), 10u);
    EXPECT_EQ(count_of(answering, What::order), 1u);
    EXPECT_EQ(answering.back().what, What::order);
    ui::AccessibleStates disabled;
    disabled.disabled = true;
    const ui::Control* start = &g[names::start];
    for (const AccessibleChange& expected :
         {AccessibleChange{What::name, start, {}}, AccessibleChange{What::states, start, disabled},
          AccessibleChange{What::shown, &g[names::question_picture], {}},
          AccessibleChange{What::hidden, &g[names::tile_picture(5)], {}},
          AccessibleChange{What::shown, &g[names::tile_label(5)], {}}}) {
        EXPECT_EQ(std::count(answering.begin(), answering.end(), expected), 1)
            << static_cast<int>(expected.what) << " " << expected.control->name();
    }

    const int tile = g.question_tile();
    ASSERT_NE(tile, 0);
    const auto guessed = news_of(g, [&] { g.click(names::tile_label(tile)); });
    EXPECT_EQ(std::count(guessed.begin(), guessed.end(),
                         AccessibleChange{What::name, &g[names::verdict], {}}),
              1);

    GameFixture preface(1);
    const auto dismissed = news_of(preface, [&] { preface.click(names::fingerprint); });
    EXPECT_EQ(count_of(dismissed, What::hidden), 5u);
    EXPECT_EQ(count_of(dismissed, What::shown), 12u);  // nine tiles, verdict, list, 开始
    EXPECT_EQ(count_of(dismissed, What::name), 0u);
    EXPECT_EQ(dismissed.back().what, What::order);
}

}  // namespace
