// The pictures of picture boxes scaled for the screen, by the one good-quality scaler, so
// that a picture looks the same on every system. Kept per box and frame until the box's
// picture or the size it is drawn at changes, so an unchanged repaint does no scaling; the
// window lets go of the scalings of boxes that no longer show.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ui {

class Control;
class Window;

// A frame scaled to the device's pixels: premultiplied 0xAARRGGBB, rows from the top, one
// after another.
struct ScaledFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class ScaledPictures {
  public:
    // Frame `frame` of the box's picture scaled to width × height device pixels; null when
    // the box shows no picture or the size is empty.
    const ScaledFrame* frame(const Control& box, int frame, int width, int height);

    // Lets go of the scalings of boxes that do not show now.
    void forget_hidden(const Window& window);

    // Scalings done so far; lets tests see that a repaint reused what was kept.
    std::uint64_t scalings() const { return scalings_; }
    // Frames kept now.
    std::size_t kept() const;

  private:
    struct Entry {
        std::uint64_t serial = 0;
        int width = 0;
        int height = 0;
        std::vector<ScaledFrame> frames;  // empty until first needed
    };
    std::unordered_map<const Control*, Entry> entries_;
    std::uint64_t scalings_ = 0;
};

}  // namespace ui
