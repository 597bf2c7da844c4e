// What to paint for a dirty area, and in which order: the one walk every backend paints by.
// Controls are painted bottom-up (the first of a stacking list lies on top, and a group
// box's controls lie above the box); a control that opaque controls above it hide wholly
// is left out, and one they hide in part is painted only around the rest; so that, for one,
// nothing under the preface panel is drawn while it shows but the strip beside it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "ui/geometry.h"
#include "ui/window.h"

namespace ui {

struct PaintStep {
    const Control* control = nullptr;
    Rect place;  // the control's rectangle in the client area
    // The part of it to paint: inside its containers and the dirty area, around what opaque
    // controls above it leave of it (what they cover, they paint).
    Rect clip;
};

struct PaintOrder {
    // The parts of the dirty area that no opaque control covers, where the window's own
    // face shows.
    std::vector<Rect> bare;
    // Bottom-up.
    std::vector<PaintStep> steps;
};

// Whether a backend paints every pixel of a control's rectangle.
using OpaqueTest = std::function<bool(const Control&)>;

// Group boxes, labels, picture boxes, check boxes and combo boxes: their draw commands start
// from a fill of their whole rectangle in an opaque colour.
bool fills_its_place(const Control& c);

PaintOrder paint_order(const Window& window, const Rect& dirty, const OpaqueTest& opaque);

// The parts of `area` that none of `covers` covers, as rectangles that do not overlap.
std::vector<Rect> uncovered(const Rect& area, std::span<const Rect> covers);

}  // namespace ui
