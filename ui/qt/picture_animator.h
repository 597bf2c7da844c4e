// Plays animated pictures: each shown picture box with more than one frame moves on to its
// next frame on its own single-shot timer by the frames' delays, raising no events. The
// window decodes the frame and repaints only that box. Boxes that are not shown keep no
// timer running.
#pragma once

#include <QTimer>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ui/window.h"

namespace ui::qt {

class PictureAnimator {
  public:
    explicit PictureAnimator(Window& window) : window_(window) {}

    // Starts and stops animations after the set of shown pictures changed.
    void refresh();
    // Animations currently running.
    std::size_t running() const;

    // The delay used for frames that ask for none (or for an implausibly short one).
    static constexpr int fallback_delay_ms = 100;

  private:
    struct Playing {
        std::uint64_t serial = 0;
        std::unique_ptr<QTimer> timer;
    };
    void schedule(const Control& box, Playing& playing);
    void advance(const Control& box);

    Window& window_;
    std::unordered_map<const Control*, Playing> playing_;
};

}  // namespace ui::qt
