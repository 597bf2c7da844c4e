// The scaled images of picture boxes, kept per control until its picture, its target size
// or the screen's pixel ratio changes, so an unchanged repaint does no scaling.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/control.h"
#include "ui/window.h"

namespace ui::qt {

class PictureCache {
  public:
    // Frame `frame` of the control's picture scaled to `size` logical pixels (smoothly),
    // tagged with the pixel ratio; a null image when the box has no picture.
    const QImage& frame(const Control& box, int frame, QSize size, qreal pixel_ratio);

    // Lets go of the scaled pictures of boxes that do not show now.
    void forget_hidden(const Window& window);

    // Scalings done so far; lets tests see that a repaint reused the cache.
    std::uint64_t scalings() const { return scalings_; }

  private:
    struct Entry {
        std::uint64_t serial = 0;
        QSize size;
        qreal pixel_ratio = 0;
        std::vector<QImage> frames;  // null until first needed
    };
    std::unordered_map<const Control*, Entry> entries_;
    std::uint64_t scalings_ = 0;
    QImage full_size_;  // the full-size pixels of the picture being scaled, reused
    QImage none_;
};

}  // namespace ui::qt
