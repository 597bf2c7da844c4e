// Plays animated pictures: each shown picture box with more than one frame moves on to its
// next frame on a timer of its own by the frames' delays, raising no events. The window
// decodes the frame and repaints only that box. Boxes that are not shown keep no timer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <unordered_map>

#include "ui/window.h"

namespace ui::win32 {

class PictureAnimator {
  public:
    // The timers go to `hwnd`'s WM_TIMER, which hands them to on_timer().
    PictureAnimator(Window& window, HWND hwnd) : window_(window), hwnd_(hwnd) {}
    ~PictureAnimator();
    PictureAnimator(const PictureAnimator&) = delete;
    PictureAnimator& operator=(const PictureAnimator&) = delete;

    // Starts and stops animations after the set of shown pictures changed.
    void refresh();
    // A WM_TIMER of the window; false if the timer is not an animation's.
    bool on_timer(UINT_PTR id);
    // Animations currently running.
    std::size_t running() const { return playing_.size(); }

    // The delay used for frames that ask for none (or for an implausibly short one).
    static constexpr int fallback_delay_ms = 100;
    // Animation timers take ids from here up; the window's other timers stay below.
    static constexpr UINT_PTR first_id = 0x1000;

  private:
    struct Playing {
        std::uint64_t serial = 0;
        UINT_PTR id = 0;
    };
    void schedule(const Control& box, const Playing& playing);

    Window& window_;
    HWND hwnd_;
    std::unordered_map<const Control*, Playing> playing_;
    UINT_PTR next_id_ = first_id;
};

}  // namespace ui::win32
