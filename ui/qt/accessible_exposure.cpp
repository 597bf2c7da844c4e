// The controls a screen reader finds, and their reading order.
#include "ui/qt/accessible_exposure.h"

#include <algorithm>
#include <utility>

#include "ui/qt/accessible_names.h"

namespace ui::qt {
namespace {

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
    for (const Control* c : stack) {
        if (!c->visible()) continue;
        if (c->kind() == Kind::group_box) {
            collect(window, c->children(), out);
        } else if (exposed(window, *c)) {
            out.push_back(c);
        }
    }
}

int centre_y(const Rect& r) {
    return r.top + r.height / 2;
}

}  // namespace

bool exposed(const Window& window, const Control& c) {
    if (!speaks(c) || !window.shown(c)) return false;
    const Rect area = window.clipped_rect(c);
    return !area.empty() && !covered(window, c, area);
}

std::vector<const Control*> exposed_controls(const Window& window) {
    std::vector<const Control*> found;
    collect(window, window.top_level(), found);
    std::vector<std::pair<Rect, const Control*>> placed;
    for (const Control* c : found) placed.emplace_back(window.clipped_rect(*c), c);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return centre_y(a.first) < centre_y(b.first);
    });
    // Lines: a control whose centre lies within the height of a line's first control
    // reads on that line; each line reads left to right.
    std::vector<const Control*> out;
    for (auto line = placed.begin(); line != placed.end();) {
        const int bottom = line->first.bottom();
        auto end = std::find_if(line, placed.end(),
                                [&](const auto& p) { return centre_y(p.first) >= bottom; });
        std::stable_sort(line, end,
                         [](const auto& a, const auto& b) { return a.first.left < b.first.left; });
        for (auto it = line; it != end; ++it) out.push_back(it->second);
        line = end;
    }
    return out;
}

}  // namespace ui::qt
