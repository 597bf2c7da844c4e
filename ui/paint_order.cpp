// The paint walk: front to back to find what shows, then reversed for painting.
#include "ui/paint_order.h"

#include <algorithm>

namespace ui {
namespace {

// The controls that show in `clip`, front to back: each stacking list from its first
// control, a group box's controls before the box itself, since they lie above it.
void front_to_back(const std::vector<Control*>& stack, Point origin, const Rect& clip,
                   std::vector<PaintStep>& out) {
    for (const Control* c : stack) {
        if (!c->visible() || c->kind() == Kind::timer) continue;
        const Rect place = c->rect().translated(origin);
        const Rect shows = place.intersected(clip);
        if (shows.empty()) continue;
        if (c->kind() == Kind::group_box) {
            front_to_back(c->children(), {place.left, place.top}, shows, out);
        }
        out.push_back({c, place, shows});
    }
}

// The smallest rectangle holding all of `pieces`, which are not empty.
Rect bounds(const std::vector<Rect>& pieces) {
    int left = pieces.front().left;
    int top = pieces.front().top;
    int right = pieces.front().right();
    int bottom = pieces.front().bottom();
    for (const Rect& p : pieces) {
        left = std::min(left, p.left);
        top = std::min(top, p.top);
        right = std::max(right, p.right());
        bottom = std::max(bottom, p.bottom());
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

bool fills_its_place(const Control& c) {
    switch (c.kind()) {
        case Kind::group_box:
        case Kind::label:
        case Kind::picture_box:
        case Kind::check_box:
        case Kind::combo_box:
            return true;
        case Kind::transparent_label:
        case Kind::push_button:
        case Kind::timer:
            return false;
    }
    return false;
}

std::vector<Rect> uncovered(const Rect& area, std::span<const Rect> covers) {
    std::vector<Rect> pieces;
    if (area.empty()) return pieces;
    pieces.push_back(area);
    std::vector<Rect> next;
    for (const Rect& cover : covers) {
        next.clear();
        for (const Rect& p : pieces) {
            const Rect hidden = p.intersected(cover);
            if (hidden.empty()) {
                next.push_back(p);
                continue;
            }
            // What is left of the piece: whole rows above and below the hidden part,
            // and the columns beside it.
            if (hidden.top > p.top) next.push_back({p.left, p.top, p.width, hidden.top - p.top});
            if (hidden.bottom() < p.bottom()) {
                next.push_back({p.left, hidden.bottom(), p.width, p.bottom() - hidden.bottom()});
            }
            if (hidden.left > p.left) {
                next.push_back({p.left, hidden.top, hidden.left - p.left, hidden.height});
            }
            if (hidden.right() < p.right()) {
                next.push_back(
                    {hidden.right(), hidden.top, p.right() - hidden.right(), hidden.height});
            }
        }
        pieces.swap(next);
        if (pieces.empty()) break;
    }
    return pieces;
}

PaintOrder paint_order(const Window& window, const Rect& dirty, const OpaqueTest& opaque) {
    PaintOrder order;
    const Rect area = dirty.intersected({0, 0, window.client_width(), window.client_height()});
    if (area.empty()) return order;
    std::vector<PaintStep> shown;
    front_to_back(window.top_level(), {0, 0}, area, shown);

    // What the opaque controls in front of a step cover is theirs to paint: a step paints
    // only around what they leave of it, and not at all where they leave nothing.
    std::vector<Rect> covers;
    for (PaintStep step : shown) {
        const std::vector<Rect> left = uncovered(step.clip, covers);
        if (left.empty()) continue;
        if (opaque(*step.control)) covers.push_back(step.clip);
        step.clip = bounds(left);
        order.steps.push_back(step);
    }
    std::reverse(order.steps.begin(), order.steps.end());
    order.bare = uncovered(area, covers);
    return order;
}

}  // namespace ui
