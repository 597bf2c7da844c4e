// The controls a screen reader finds, and their reading order.
#include "ui/qt/accessible_exposure.h"

#include <algorithm>

#include "ui/qt/accessible_names.h"

namespace ui::qt {
namespace {

// Height of a reading row: controls whose tops fall in the same band are read left to right.
constexpr int row_height = 64;

// Kinds that fill their whole place with their background.
bool opaque(const Control& c) {
    return c.kind() == Kind::group_box || c.kind() == Kind::label ||
           c.kind() == Kind::picture_box || c.kind() == Kind::check_box;
}

bool encloses(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Some opaque shown control listed before `c` or before one of its containers, in the
// same stacking list, lies over all of `area`.
bool covered(const Window& window, const Control& c, const Rect& area) {
    for (const Control* level = &c; level; level = level->parent()) {
        const auto& stack = level->parent() ? level->parent()->children() : window.top_level();
        for (const Control* above : stack) {
            if (above == level) break;
            if (above->visible() && opaque(*above) && encloses(window.client_rect(*above), area)) {
                return true;
            }
        }
    }
    return false;
}

void collect(const Window& window, const std::vector<Control*>& stack,
             std::vector<const Control*>& out) {
    std::vector<const Control*> order(stack.begin(), stack.end());
    std::stable_sort(order.begin(), order.end(), [&](const Control* a, const Control* b) {
        const Rect ra = window.client_rect(*a);
        const Rect rb = window.client_rect(*b);
        const int row_a = ra.top >= 0 ? ra.top / row_height : -1;
        const int row_b = rb.top >= 0 ? rb.top / row_height : -1;
        return row_a != row_b ? row_a < row_b : ra.left < rb.left;
    });
    for (const Control* c : order) {
        if (!c->visible()) continue;
        if (c->kind() == Kind::group_box) {
            collect(window, c->children(), out);
        } else if (exposed(window, *c)) {
            out.push_back(c);
        }
    }
}

}  // namespace

bool exposed(const Window& window, const Control& c) {
    if (!speaks(c) || !window.shown(c)) return false;
    const Rect area = window.clipped_rect(c);
    return !area.empty() && !covered(window, c, area);
}

std::vector<const Control*> exposed_controls(const Window& window) {
    std::vector<const Control*> out;
    collect(window, window.top_level(), out);
    return out;
}

}  // namespace ui::qt
