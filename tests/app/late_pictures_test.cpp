// The main window when its large pictures come after it was made, as in the browser: the
// picture group is asked for only at a deal, and a fingerprint or logo given later shows
// at once where its box shows, animated like one given at the start.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "assets/embedded.h"
#include "fake_platform.h"
#include "names/controls.h"
#include "scripted_random.h"

namespace {

using testing_support::FakePlatform;
using testing_support::ScriptedRandom;
using Late = app::MainWindow::LatePicture;

// A window made with no fingerprint and no logo, whose picture group is counted as it is
// asked for. `preface_draw` 1 shows the preface, 5 does not.
struct LateWindow {
    explicit LateWindow(int preface_draw) {
        main.window().connect(platform, platform);
        random.script.push_back(preface_draw);
        main.create();
    }
    ui::Control& operator[](std::string_view name) { return main.window()[name]; }
    ui::Point centre(std::string_view name) {
        const ui::Rect r = main.window().client_rect(main.window()[name]);
        return {r.left + r.width / 2, r.top + r.height / 2};
    }

    FakePlatform platform;
    ScriptedRandom random{0};
    int group_asked = 0;
    app::MainWindow main{random,
                         {[this] {
                              ++group_asked;
                              return assets::picture_group();
                          },
                          {},
                          {}}};
};

// Nothing asks for the picture group until 开始 deals; then every deal asks once.
TEST(LatePictures, ThePictureGroupIsAskedForAtEachDealOnly) {
    LateWindow w(5);
    EXPECT_EQ(w.group_asked, 0);
    w.main.window().press(w.centre(names::start));
    w.main.window().release(w.centre(names::start));
    EXPECT_EQ(w.group_asked, 1);
    EXPECT_FALSE(w[names::tile_picture(1)].picture_file().empty());
}

// The preface's fingerprint shows with no picture until it is given; given, it is decoded,
// repainted and its animation's timer runs.
TEST(LatePictures, AFingerprintGivenLaterShowsAndAnimates) {
    LateWindow shown(1);
    ASSERT_TRUE(shown.main.fingerprint_shown());
    ui::Control& box = shown[names::fingerprint];
    EXPECT_TRUE(box.picture_file().empty());
    const std::size_t before = shown.platform.invalidated.size();
    shown.main.give_picture(Late::fingerprint, assets::fingerprint());
    EXPECT_FALSE(box.picture_file().empty());
    EXPECT_GT(shown.platform.invalidated.size(), before);
    EXPECT_TRUE(shown.platform.running(box));

    LateWindow hidden(5);
    EXPECT_FALSE(hidden.main.fingerprint_shown());
    hidden.main.give_picture(Late::fingerprint, assets::fingerprint());
    EXPECT_FALSE(hidden.platform.running(hidden[names::fingerprint]));
}

// A pointer that rests on the fingerprint before the logo has come shows the logo's box;
// the logo given then is in it, with no further move.
TEST(LatePictures, TheLogoComesIntoABoxAlreadyShown) {
    LateWindow w(1);
    w.main.window().move(w.centre(names::fingerprint));
    ui::Control& logo = w[names::logo];
    ASSERT_TRUE(w.main.window().shown(logo));
    EXPECT_TRUE(logo.picture_file().empty());
    w.main.give_picture(Late::logo, assets::logo());
    EXPECT_TRUE(w.main.window().shown(logo));
    EXPECT_FALSE(logo.picture_file().empty());
}

// A file that is no picture, as a portal's page would be, leaves the box empty, and the
// box keeps why for a log; a good file after it clears the reason.
TEST(LatePictures, ABoxKeepsWhyItsFileShowsNothing) {
    LateWindow w(1);
    w.main.window().move(w.centre(names::fingerprint));
    ui::Control& logo = w[names::logo];
    w.main.give_picture(Late::logo, ui::Bytes{'<', 'h', 't', 'm', 'l', '>'});
    EXPECT_EQ(logo.picture(), nullptr);
    EXPECT_EQ(logo.picture_error(), ui::DecodeError::bad_signature);
    EXPECT_FALSE(logo.picture_error_message().empty());
    w.main.give_picture(Late::logo, assets::logo());
    EXPECT_NE(logo.picture(), nullptr);
    EXPECT_EQ(logo.picture_error(), ui::DecodeError::none);
}

}  // namespace
