// Animated pictures run on the services' timers, one per shown box, by the delays of their
// frames: tested on the fake services' virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "fake_platform.h"
#include "tests/image/gif_fixture.h"
#include "ui/window.h"

namespace {

// Four one-pixel frames with delays of 50 ms, none (the fallback), 10 ms (under the floor:
// the fallback too) and 20 ms (the floor itself).
ui::Bytes four_frames() {
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<fixture::GifFrame> frames;
    for (const int delay_cs : {5, 0, 1, 2}) {
        fixture::GifFrame f = fixture::solid_frame(0, 0, 1, 1, 1);
        f.delay_cs = delay_cs;
        frames.push_back(f);
    }
    return fixture::encode_gif(1, 1, colours, frames);
}

class Animation : public ::testing::Test {
  protected:
    Animation() {
        w.connect(platform, platform);
        box.set_picture(four_frames());
        w.create();
    }
    testing_support::FakePlatform platform;
    ui::Window w{"animation", 100, 100};
    ui::Control& panel = w.add(ui::Kind::group_box, "panel", nullptr, {0, 0, 100, 100});
    ui::Control& box = w.add(ui::Kind::picture_box, "box", &panel, {10, 10, 20, 20});
};

// Each frame shows for its own delay; a frame without one, or with one under the floor,
// shows for the fallback; the last frame leads round to the first.
TEST_F(Animation, FramesAdvanceByTheirDelays) {
    ASSERT_TRUE(platform.running(box));
    const std::int64_t start = platform.now_ms;
    // Frame: 0 for 50 ms, 1 for 100 (fallback), 2 for 100 (under the floor), 3 for 20.
    const struct {
        std::int64_t at;
        int frame;
    } timeline[] = {{49, 0},  {50, 1},  {149, 1}, {150, 2}, {249, 2},
                    {250, 3}, {269, 3}, {270, 0}, {320, 1}};
    for (const auto& t : timeline) {
        platform.advance(start + t.at - platform.now_ms);
        EXPECT_EQ(box.frame(), t.frame) << "at " << t.at << " ms";
    }
    EXPECT_EQ(ui::Window::frame_delay(*box.picture(), 1), ui::Window::frame_fallback_ms);
    EXPECT_EQ(ui::Window::frame_delay(*box.picture(), 3), ui::Window::frame_floor_ms);
}

// A box that hides stops its timer, wherever it hides from; shown again, it starts from
// its first frame; a new picture starts its own timing.
TEST_F(Animation, HiddenBoxesStopAndShownOnesStartAgain) {
    platform.advance(60);
    ASSERT_EQ(box.frame(), 1);
    panel.set_visible(false);
    EXPECT_FALSE(platform.running(box)) << "hidden with its panel";
    platform.advance(1000);
    panel.set_visible(true);
    ASSERT_TRUE(platform.running(box));
    EXPECT_EQ(box.frame(), 0);
    EXPECT_EQ(platform.next_due(box), platform.now_ms + 50);

    platform.advance(30);
    box.set_picture(four_frames());
    EXPECT_EQ(platform.next_due(box), platform.now_ms + 50) << "a new picture starts afresh";

    box.set_visible(false);
    EXPECT_FALSE(platform.running(box)) << "hidden itself";
    box.set_picture({});
    box.set_visible(true);
    EXPECT_FALSE(platform.running(box)) << "no picture, no timer";
}

// A still picture keeps no timer; an animation moving on repaints only its own box.
TEST_F(Animation, OnlyAnimationsRunAndRepaintTheirBox) {
    ui::Control& still = w.add(ui::Kind::picture_box, "still", &panel, {40, 40, 20, 20});
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000};
    still.set_picture(fixture::encode_gif(1, 1, colours, {fixture::solid_frame(0, 0, 1, 1, 1)}));
    EXPECT_FALSE(platform.running(still));
    platform.invalidated.clear();
    platform.advance(50);
    ASSERT_EQ(platform.invalidated.size(), 1u);
    EXPECT_EQ(platform.invalidated[0], w.clipped_rect(box));
}

}  // namespace
