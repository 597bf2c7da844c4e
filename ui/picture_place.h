// Where a picture box puts its picture, in the box's own display mode: the one rule every
// backend paints by.
#pragma once

#include <algorithm>
#include <cmath>

#include "ui/control.h"
#include "ui/geometry.h"

namespace ui {

// The rectangle a picture of natural size width × height takes inside `box`: at the
// top-left at its natural size (clipped by the box), stretched over the box, or centred
// and scaled down, proportions kept, to fit, never enlarged.
inline Rect picture_place(DisplayMode mode, int width, int height, const Rect& box) {
    switch (mode) {
        case DisplayMode::natural:
            return {box.left, box.top, width, height};
        case DisplayMode::stretch:
            return box;
        case DisplayMode::fit:
            break;
    }
    int w = width;
    int h = height;
    if (width > box.width || height > box.height) {
        const double scale = std::min(static_cast<double>(box.width) / width,
                                      static_cast<double>(box.height) / height);
        w = std::max(1, static_cast<int>(std::lround(width * scale)));
        h = std::max(1, static_cast<int>(std::lround(height * scale)));
    }
    return {box.left + (box.width - w) / 2, box.top + (box.height - h) / 2, w, h};
}

}  // namespace ui
