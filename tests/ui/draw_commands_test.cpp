// What every backend draws, on the command list itself: where each part of a control lies,
// in which state, with which caption, and the open list's rows.
#include "ui/draw_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "ui/window.h"

namespace {

using ui::Caption;
using ui::DrawCommand;
using ui::Fill;
using ui::FocusCue;
using ui::HAlign;
using ui::Ink;
using ui::Key;
using ui::Kind;
using ui::NativePart;
using ui::Part;
using ui::Rect;
using ui::Tone;

// Every character 6 pixels wide, an ideograph 12; a cell of 10 + 3 pixels.
class FixedFont : public ui::TextMeasurer {
  public:
    ui::FontMetrics metrics() const override { return {10, 3, 15, 12}; }
    ui::TextExtents extents(std::string_view text) const override {
        ui::TextExtents e;
        int end = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte & 0xC0u) == 0x80u) continue;
            end += byte < 0x80 ? 6 : 12;
            e.ends.push_back(end);
        }
        return e;
    }
};

const ui::MeasurerFor fixed_font = [](const ui::Font&) -> std::unique_ptr<ui::TextMeasurer> {
    return std::make_unique<FixedFont>();
};

template <typename T>
std::vector<T> all_of(const std::vector<DrawCommand>& commands) {
    std::vector<T> out;
    for (const DrawCommand& c : commands) {
        if (const T* t = std::get_if<T>(&c)) out.push_back(*t);
    }
    return out;
}

const NativePart* part_of(const std::vector<DrawCommand>& commands, Part part) {
    for (const DrawCommand& c : commands) {
        if (const NativePart* p = std::get_if<NativePart>(&c); p && p->part == part) return p;
    }
    return nullptr;
}

// A group holding a button, a check box, a combo box and a label, as a dialog lays them.
struct Dialog {
    Dialog() {
        w.connect(platform, platform);
        group = &w.add(Kind::group_box, "group", nullptr, {0, 0, 300, 200});
        button = &w.add(Kind::push_button, "button", group, {10, 20, 80, 30});
        check = &w.add(Kind::check_box, "check", group, {100, 20, 120, 20});
        list = &w.add(Kind::combo_box, "list", group, {10, 60, 90, 24});
        note = &w.add(Kind::label, "note", group, {10, 100, 100, 60});
        group->set_caption("Size");
        button->set_caption("Go");
        check->set_caption("Agree");
        list->set_items({"3x3", "4x4", "5x5", "6x6"});
        list->set_current_item(1);
        for (ui::Control* c : {button, check, list}) c->looks.tab_stop = true;
        w.set_tab_order({button, check, list});
        w.create();
    }
    // The window focused and the keyboard used, Tab pressed until `c` has the focus.
    void tab_to(ui::Control* c) {
        w.set_focused(true);
        for (int i = 0; i < 4 && w.focus() != c; ++i) w.key(Key::tab);
    }
    void click(ui::Point p) {
        w.press(p);
        w.release(p);
    }
    std::vector<DrawCommand> of(const ui::Control& c) const {
        return ui::control_commands(w, c, w.client_rect(c), fixed_font);
    }

    testing_support::FakePlatform platform;
    ui::Window w{"dialog", 320, 220};
    ui::Control *group, *button, *check, *list, *note;
};

TEST(DrawCommands, GroupBoxFrameAndCaptionBox) {
    Dialog d;
    const std::vector<DrawCommand> commands = d.of(*d.group);
    // The face, the frame half a line (13 / 2) down, the caption's own box of the face
    // with a gap of 2 either side of "Size" (24 wide), the caption centred there.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(std::get<Fill>(commands[0]), (Fill{{0, 0, 300, 200}, {Tone::face}}));
    const auto& frame = std::get<NativePart>(commands[1]);
    EXPECT_EQ(frame.part, Part::group_frame);
    EXPECT_EQ(frame.rect, (Rect{0, 6, 300, 194}));
    EXPECT_EQ(std::get<Fill>(commands[2]), (Fill{{8, 0, 28, 13}, {Tone::face}}));
    const auto& caption = std::get<Caption>(commands[3]);
    EXPECT_EQ(caption.ink, Ink{Tone::text});
    ASSERT_EQ(caption.runs.size(), 1u);
    EXPECT_EQ(caption.runs[0], (ui::CaptionRun{"Size", 10, 10, false}));

    // Disabled: the caption goes grey, and the frame says so to the native part.
    d.group->set_disabled(true);
    const std::vector<DrawCommand> grey = d.of(*d.group);
    EXPECT_EQ(std::get<Caption>(grey[3]).ink, Ink{Tone::grey_text});
    EXPECT_FALSE(std::get<NativePart>(grey[1]).state.enabled);

    // A caption wider than the box keeps inside the frame's indents.
    d.group->set_caption(std::string(80, 'x'));
    EXPECT_EQ(std::get<Fill>(d.of(*d.group)[2]).rect, (Rect{8, 0, 284, 13}));
}

// The focus cue of each kind, by the keyboard, the alignment and the open list.
TEST(DrawCommands, FocusCueWhereEachKindShowsIt) {
    struct Case {
        const char* what;
        std::function<void(Dialog&)> act;
        ui::Control* Dialog::*control;
        std::vector<Rect> cue;
    };
    const Case cases[] = {
        {"no cue before the keyboard is used",
         [](Dialog& d) {
             d.w.set_focused(true);
             d.click({20, 30});
         },
         &Dialog::button,
         {}},
        {"a button's cue lies inside its border",
         [](Dialog& d) { d.tab_to(d.button); },
         &Dialog::button,
         {{13, 23, 74, 24}}},
        // The caption "Agree" is 30 wide, the text box 120 - 17 wide from x = 117, and the
        // cue a pixel around the text's cell (13 high, centred in 20).
        {"a check box's cue around its caption, left",
         [](Dialog& d) {
             d.check->looks.h_align = HAlign::left;
             d.tab_to(d.check);
         },
         &Dialog::check,
         {{116, 22, 32, 15}}},
        {"centred",
         [](Dialog& d) {
             d.check->looks.h_align = HAlign::center;
             d.tab_to(d.check);
         },
         &Dialog::check,
         {{152, 22, 32, 15}}},
        {"right",
         [](Dialog& d) {
             d.check->looks.h_align = HAlign::right;
             d.tab_to(d.check);
         },
         &Dialog::check,
         {{189, 22, 32, 15}}},
        {"a combo box's cue around its text box",
         [](Dialog& d) { d.tab_to(d.list); },
         &Dialog::list,
         {{13, 62, 69, 20}}},
        {"none while its list is open: the focus is in the list",
         [](Dialog& d) {
             d.tab_to(d.list);
             d.w.key(Key::space);
         },
         &Dialog::list,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        c.act(d);
        std::vector<Rect> cue;
        for (const FocusCue& f : all_of<FocusCue>(d.of(*(d.*c.control)))) cue.push_back(f.rect);
        EXPECT_EQ(cue, c.cue);
    }
}

TEST(DrawCommands, NativePartsCarryTheirStateAndCaption) {
    Dialog d;
    d.w.move({20, 30});
    const std::vector<DrawCommand> button_commands = d.of(*d.button);
    const NativePart* button = part_of(button_commands, Part::push_button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect, d.w.client_rect(*d.button));
    EXPECT_TRUE(button->state.hot);
    EXPECT_EQ(button->label.ink, Ink{Tone::text});
    ASSERT_EQ(button->label.runs.size(), 1u);
    // "Go", 12 wide, centred in the content box (13, 23, 74 × 24).
    EXPECT_EQ(button->label.runs[0], (ui::CaptionRun{"Go", 44, 38, false}));

    d.check->set_checked(true);
    d.check->set_text_colour(ui::rgb(200, 0, 0));
    const std::vector<DrawCommand> check_commands = d.of(*d.check);
    const NativePart* check = part_of(check_commands, Part::check_box);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->rect, (Rect{100, 23, 13, 13})) << "the square, centred in the height";
    EXPECT_TRUE(check->state.checked);
    EXPECT_EQ(check->label.ink, ui::own_ink(ui::rgb(200, 0, 0)));
    EXPECT_EQ(check->label.box, (Rect{117, 20, 103, 20}));

    d.click({50, 70});
    ASSERT_EQ(d.w.open_list(), d.list);
    const std::vector<DrawCommand> combo = d.of(*d.list);
    EXPECT_EQ(std::get<Fill>(combo.front()).rect, d.w.client_rect(*d.list))
        << "the combo box fills its place before its part";
    const NativePart* field = part_of(combo, Part::combo_box);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->state.open);
    EXPECT_EQ(field->label.box, (Rect{14, 63, 67, 18}));
    ASSERT_EQ(field->label.runs.size(), 1u);
    EXPECT_EQ(field->label.runs[0].text, "4x4") << "the current item";
    EXPECT_EQ(field->label.runs[0].x, 14) << "left in its text box";

    d.list->set_disabled(true);
    const std::vector<DrawCommand> disabled = d.of(*d.list);
    EXPECT_EQ(part_of(disabled, Part::combo_box)->label.ink, Ink{Tone::grey_text});
}

TEST(DrawCommands, LabelsWrapInsideTheirBorder) {
    Dialog d;
    d.note->looks.border = true;
    d.note->looks.wrap = true;
    d.note->looks.v_align = ui::VAlign::top;
    d.note->looks.h_align = HAlign::left;
    d.note->set_caption("one two three four");
    const std::vector<DrawCommand> commands = d.of(*d.note);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(std::get<ui::Outline>(commands[1]).rect, d.w.client_rect(*d.note));
    const auto& caption = std::get<Caption>(commands[2]);
    EXPECT_EQ(caption.box, (Rect{11, 101, 98, 58}));
    // 98 pixels hold "one two three" (78) but not "four" after it.
    ASSERT_EQ(caption.runs.size(), 2u);
    EXPECT_EQ(caption.runs[0].text, "one two three");
    EXPECT_EQ(caption.runs[1].text, "four");
    EXPECT_EQ(caption.runs[0].x, 11);

    // An empty caption asks for no font and draws no caption.
    d.note->set_caption("");
    int asked = 0;
    const ui::MeasurerFor counting = [&asked](const ui::Font& f) {
        ++asked;
        return fixed_font(f);
    };
    EXPECT_TRUE(
        all_of<Caption>(ui::control_commands(d.w, *d.note, {0, 0, 10, 10}, counting)).empty());
    EXPECT_EQ(asked, 0);
}

TEST(DrawCommands, WholeAreaIsTheBareFaceThenEachControlInItsClip) {
    Dialog d;
    const std::vector<DrawCommand> commands = ui::draw_commands(d.w, {0, 0, 320, 220}, fixed_font);
    // The window's face only where no control fills: right of and under the group.
    std::vector<Rect> bare;
    std::size_t i = 0;
    for (; i < commands.size() && std::holds_alternative<Fill>(commands[i]); ++i) {
        EXPECT_EQ(std::get<Fill>(commands[i]).ink, Ink{Tone::face});
        bare.push_back(std::get<Fill>(commands[i]).rect);
    }
    int bare_area = 0;
    for (const Rect& r : bare) bare_area += r.width * r.height;
    EXPECT_EQ(bare_area, 320 * 220 - 300 * 200);
    // Then the group box under its controls, each between a clip and its end.
    std::vector<Rect> clips;
    int depth = 0;
    for (; i < commands.size(); ++i) {
        if (const auto* clip = std::get_if<ui::ClipTo>(&commands[i])) {
            EXPECT_EQ(depth, 0);
            ++depth;
            clips.push_back(clip->rect);
        } else if (std::holds_alternative<ui::Unclip>(commands[i])) {
            --depth;
        } else {
            EXPECT_EQ(depth, 1) << "a control's command outside its clip";
        }
    }
    EXPECT_EQ(depth, 0);
    ASSERT_EQ(clips.size(), 5u);
    // The group box is drawn around its opaque controls (the check box, the combo box and
    // the label) and under the button, which does not fill its corners.
    EXPECT_EQ(clips.front(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(clips[1], d.w.client_rect(*d.note));
}

// The open list: its face, a row a line (or a fingertip) high for each item that fits,
// the highlighted row in its state and its text in the highlight's tone, the frame.
TEST(DrawCommands, OpenListRows) {
    struct Case {
        const char* what;
        int touch;
        int height;
        int highlight;
        int row_height;
        int rows;
    };
    const Case cases[] = {
        {"a line per row, opened on the current item", 0, 60, 1, 13, 4},
        {"the highlighted row", 0, 60, 2, 13, 4},
        {"a fingertip per row when a finger opened it", 30, 200, 1, 30, 4},
        {"rows that do not fit are left out", 30, 70, 0, 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        d.w.set_touch_size(c.touch);
        d.click({50, 70});
        ASSERT_EQ(d.w.open_list(), d.list);
        // The list opens with the current item (4x4) highlighted; the pointer moves that.
        d.w.list_pointer_moved(c.highlight);
        ASSERT_EQ(d.w.list_highlight(), c.highlight);
        // A mouse over the board meanwhile leaves the rows as the list was opened.
        d.w.set_touch_size(0);
        EXPECT_EQ(ui::list_row_height(d.w, *d.list, fixed_font), c.row_height);
        const std::vector<DrawCommand> commands =
            ui::list_commands(d.w, *d.list, {0, 0, 90, c.height}, fixed_font);
        EXPECT_EQ(std::get<Fill>(commands.front()),
                  (Fill{{0, 0, 90, c.height}, {Tone::list_face}}));
        EXPECT_EQ(std::get<ui::Outline>(commands.back()),
                  (ui::Outline{{0, 0, 90, c.height}, {Tone::list_frame}}));
        const std::vector<NativePart> rows = all_of<NativePart>(commands);
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        for (int row = 0; row < c.rows; ++row) {
            const NativePart& r = rows[static_cast<std::size_t>(row)];
            EXPECT_EQ(r.part, Part::list_row);
            EXPECT_EQ(r.rect, (Rect{1, 1 + row * c.row_height, 88, c.row_height}));
            EXPECT_EQ(r.state.hot, row == c.highlight);
            ASSERT_EQ(r.label.runs.size(), 1u);
            EXPECT_EQ(r.label.runs[0].x, 4) << "the row's text indent";
            EXPECT_EQ(r.label.ink, row == c.highlight ? Ink{Tone::highlight_text}
                                                      : ui::own_ink(d.list->text_colour()));
        }
    }
}

// Where the open list goes: under the combo box, 160 pixels with it at the screen's scale,
// taller where a fingertip's rows need it, above where the screen ends too soon below.
TEST(DrawCommands, OpenListPlace) {
    struct Case {
        const char* what;
        int touch;
        double scale;
        Rect control;
        Rect expected;
    };
    const Rect screen{0, 0, 1000, 800};
    const Case cases[] = {
        {"under the box, 160 with it", 0, 1, {10, 60, 90, 24}, {10, 84, 90, 136}},
        {"at a scale of 1.5", 0, 1.5, {15, 90, 135, 36}, {15, 126, 135, 204}},
        // Four rows of 40 and the frame: 162 under the 24-pixel box.
        {"a fingertip's rows", 40, 1, {10, 60, 90, 24}, {10, 84, 90, 162}},
        {"above, where the screen ends too soon below",
         0,
         1,
         {10, 700, 90, 24},
         {10, 564, 90, 136}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        d.w.set_touch_size(c.touch);
        d.click({50, 70});
        ASSERT_EQ(d.w.open_list(), d.list);
        EXPECT_EQ(ui::list_place(d.w, *d.list, c.control, screen, c.scale, fixed_font), c.expected);
    }
}

}  // namespace
