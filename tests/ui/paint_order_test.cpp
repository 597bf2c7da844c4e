// The paint walk: what is painted for a dirty area, in which order, and what is left out
// because opaque controls above hide it.
#include "ui/paint_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace {

using ui::Kind;
using ui::Rect;

std::vector<std::string> names_of(const ui::PaintOrder& order) {
    std::vector<std::string> names;
    for (const ui::PaintStep& s : order.steps) names.push_back(s.control->name());
    return names;
}

// A window of 120 × 100 with a cover lying over a base that leaves the right 20 columns
// bare:
//   cover (0,0 50x100), shown only where a case says
//   base  (0,0 100x100): label (10,10 20x20) under a transparent note (10,10 20x20),
//         button (10,40 20x20), left half (60,10 10x20) and right half (70,10 10x20)
//         over picture (60,10 20x20), inner group (60,60 30x30) filled by its
//         own label (0,0 30x30)
class StackedWindow : public ::testing::Test {
  protected:
    StackedWindow() {
        w.connect(platform, platform);
        cover = &w.add(Kind::group_box, "cover", nullptr, {0, 0, 50, 100});
        base = &w.add(Kind::group_box, "base", nullptr, {0, 0, 100, 100});
        note = &w.add(Kind::transparent_label, "note", base, {10, 10, 20, 20});
        label = &w.add(Kind::label, "label", base, {10, 10, 20, 20});
        button = &w.add(Kind::push_button, "button", base, {10, 40, 20, 20});
        left_half = &w.add(Kind::label, "left half", base, {60, 10, 10, 20});
        right_half = &w.add(Kind::label, "right half", base, {70, 10, 10, 20});
        picture = &w.add(Kind::picture_box, "picture", base, {60, 10, 20, 20});
        inner = &w.add(Kind::group_box, "inner", base, {60, 60, 30, 30});
        inner_label = &w.add(Kind::label, "inner label", inner, {0, 0, 30, 30});
        w.add(Kind::timer, "timer", base, {0, 0, 32, 32});
        cover->set_visible(false);
    }

    ui::PaintOrder order(const Rect& dirty) const {
        return ui::paint_order(w, dirty, &ui::fills_its_place);
    }

    testing_support::FakePlatform platform;
    ui::Window w{"stacked", 120, 100};
    ui::Control *cover, *base, *note, *label, *button, *left_half, *right_half, *picture, *inner,
        *inner_label;
};

TEST_F(StackedWindow, PaintsBottomUpAndLeavesOutWhatOpaqueControlsAboveHide) {
    const Rect all{0, 0, 120, 100};
    struct Case {
        const char* state;
        std::function<void()> set_up;
        Rect dirty;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the picture is hidden by the two halves together, the inner group by its label",
         [] {},
         all,
         {"base", "inner label", "right half", "left half", "button", "label", "note"}},
        {"a hidden half uncovers the picture",
         [&] { right_half->set_visible(false); },
         all,
         {"base", "inner label", "picture", "left half", "button", "label", "note"}},
        {"the cover hides what lies wholly under it, not the base it only partly covers",
         [&] { cover->set_visible(true); },
         all,
         {"base", "inner label", "right half", "left half", "cover"}},
        {"a dirty area under the cover alone paints the cover alone",
         [&] { cover->set_visible(true); },
         {5, 5, 30, 60},
         {"cover"}},
        {"a dirty area meeting one control paints it and what shows under it",
         [] {},
         {12, 42, 5, 5},
         {"base", "button"}},
        {"outside the client area nothing is painted", [] {}, {130, 0, 10, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        cover->set_visible(false);
        right_half->set_visible(true);
        c.set_up();
        EXPECT_EQ(names_of(order(c.dirty)), c.expected);
    }
}

TEST_F(StackedWindow, ClipsEachStepToWhatItsContainersTheDirtyAreaAndOpaqueControlsLeave) {
    const ui::PaintOrder o = order({65, 65, 50, 10});
    ASSERT_EQ(names_of(o), (std::vector<std::string>{"base", "inner label"}));
    EXPECT_EQ(o.steps[0].place, (Rect{0, 0, 100, 100}));
    // Of the base, the inner label leaves only the part right of it to paint.
    EXPECT_EQ(o.steps[0].clip, (Rect{90, 65, 10, 10}));
    // The inner label's place is in client coordinates, inside its group at (60,60).
    EXPECT_EQ(o.steps[1].place, (Rect{60, 60, 30, 30}));
    EXPECT_EQ(o.steps[1].clip, (Rect{65, 65, 25, 10}));
}

// Whether `pieces` make up exactly `expected`: inside it, and as large (pieces never
// overlap).
bool make_up(const std::vector<Rect>& pieces, const Rect& expected) {
    long area = 0;
    for (const Rect& p : pieces) {
        if (p.intersected(expected) != p) return false;
        area += static_cast<long>(p.width) * p.height;
    }
    return area == static_cast<long>(expected.width) * expected.height;
}

TEST_F(StackedWindow, TheWindowFaceShowsOnlyWhereNoOpaqueControlLies) {
    // Right of the base no control paints.
    EXPECT_TRUE(make_up(order({0, 0, 120, 100}).bare, {100, 0, 20, 100}));
    EXPECT_TRUE(make_up(order({65, 65, 50, 10}).bare, {100, 65, 15, 10}));
    // Hidden controls hide nothing: the face shows around the shown cover.
    base->set_visible(false);
    cover->set_visible(true);
    EXPECT_TRUE(make_up(order({0, 0, 120, 100}).bare, {50, 0, 70, 100}));
}

// Every pixel of the area lies in exactly one piece if no cover covers it, and in none if
// one does.
TEST(Uncovered, PiecesAreExactlyTheUncoveredPixels) {
    std::mt19937 draw(7);
    auto any_rect = [&] {
        std::uniform_int_distribution<int> at(-5, 30), size(0, 25);
        return Rect{at(draw), at(draw), size(draw), size(draw)};
    };
    for (int round = 0; round < 200; ++round) {
        const Rect area = any_rect();
        std::vector<Rect> covers(static_cast<std::size_t>(round % 6));
        for (Rect& c : covers) c = any_rect();
        const std::vector<Rect> pieces = ui::uncovered(area, covers);
        for (int y = -5; y < 60; ++y) {
            for (int x = -5; x < 60; ++x) {
                const ui::Point p{x, y};
                bool hidden = false;
                for (const Rect& c : covers) hidden = hidden || c.contains(p);
                int in = 0;
                for (const Rect& piece : pieces) in += piece.contains(p) ? 1 : 0;
                ASSERT_EQ(in, area.contains(p) && !hidden ? 1 : 0)
                    << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
