// Exposure, reading order, descriptions, actions and news for screen readers.
#include "ui/accessibility.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ui/control_state.h"
#include "ui/paint_order.h"

namespace ui {
namespace {

// The exposed controls front to back: the paint order of the whole client area keeps a
// control only where the opaque controls above it leave some part of it uncovered.
std::vector<const Control*> exposed_front_to_back(const Window& window) {
    // The steps run in painting order, from the back, so they are walked in reverse. Controls
    // without a role still take part in the covering and are left out only afterwards.
    const PaintOrder order =
        paint_order(window, {0, 0, window.client_width(), window.client_height()}, fills_its_place);
    std::vector<const Control*> out;
    for (auto step = order.steps.rbegin(); step != order.steps.rend(); ++step) {
        if (speaks(*step->control)) out.push_back(step->control);
    }
    return out;
}

int centre_y(const Rect& r) {
    return r.top + r.height / 2;
}

// The length of the white space character at the start of `text`, 0 if there is none:
// ASCII's, and Unicode's space, line and paragraph separators.
std::size_t space_at(std::string_view text) {
    // Reading past the end gives 0, which matches none of the bytes below, so a sequence cut off
    // at the end of the text counts as no white space.
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned first = byte(0);
    if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
    const unsigned second = byte(1);
    const unsigned third = byte(2);
    if (first == 0xC2 && (second == 0x85 || second == 0xA0)) return 2;  // U+0085, U+00A0
    if (first == 0xE1 && second == 0x9A && third == 0x80) return 3;     // U+1680
    if (first == 0xE2 && second == 0x80 &&
        ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF)) {
        return 3;  // U+2000 to U+200A, U+2028, U+2029, U+202F
    }
    if (first == 0xE2 && second == 0x81 && third == 0x9F) return 3;  // U+205F
    if (first == 0xE3 && second == 0x80 && third == 0x80) return 3;  // U+3000
    return 0;
}

// A combo box is named by its current item, and by nothing while none is chosen; its accessible
// name is not used here. Any other control is named by its caption, and by its accessible name
// only when the caption is empty or all white space.
std::string spoken_name(const Control& c) {
    if (c.kind() == Kind::combo_box) {
        const int current = c.current_item();
        if (current < 0 || current >= static_cast<int>(c.items().size())) return {};
        return c.items()[static_cast<std::size_t>(current)];
    }
    std::string caption = simplified(c.caption_ref());
    if (!caption.empty()) return caption;
    return c.looks.accessible.name;
}

// Exposure is passed in because finding it takes a paint order of the whole window, which
// snapshot() works out once for all controls. Focusable follows the tab stop alone, so a disabled
// control can still be focusable.
AccessibleStates states_of(const Window& window, const Control& c, bool is_exposed) {
    const ControlState now = state_of(window, c);
    AccessibleStates s;
    s.invisible = !is_exposed;
    s.offscreen = !is_exposed;
    s.disabled = !now.enabled;
    s.focusable = c.looks.tab_stop;
    s.focused = now.focused;
    switch (c.kind()) {
        case Kind::push_button:
            s.pressed = now.pressed;
            break;
        case Kind::check_box:
            s.checkable = true;
            s.checked = now.checked;
            break;
        case Kind::combo_box:
            s.has_popup = true;
            s.expandable = true;
            s.expanded = now.open;
            s.collapsed = !s.expanded;
            break;
        default:
            break;
    }
    return s;
}

// What a control can do in principle, whether or not it is enabled or its list is open;
// actions_of() narrows this to what it offers now. Labels and pictures can be pressed only if a
// handler listens for it.
std::vector<AccessibleAction> abilities_of(const Window& window, const Control& c) {
    switch (c.kind()) {
        case Kind::push_button:
            return {AccessibleAction::press};
        case Kind::check_box:
            return {AccessibleAction::toggle};
        case Kind::combo_box:
            return {AccessibleAction::open_list, AccessibleAction::close_list};
        case Kind::label:
        case Kind::picture_box:
            if (window.has_handler(c, Event::pressed)) return {AccessibleAction::press};
            return {};
        default:
            return {};
    }
}

std::vector<AccessibleAction> actions_of(const Window& window, const Control& c) {
    if (!window.enabled(c)) return {};
    // Of a combo box's two abilities just one applies at a time, depending on whether the open
    // list is its own.
    if (c.kind() == Kind::combo_box) {
        return {window.open_list() == &c ? AccessibleAction::close_list
                                         : AccessibleAction::open_list};
    }
    return abilities_of(window, c);
}

std::vector<AccessibleItem> items_of(const Window& window, const Control& c) {
    if (c.kind() != Kind::combo_box) return {};
    std::vector<AccessibleItem> out;
    const bool enabled = window.enabled(c);
    const bool shown = window.open_list() == &c;
    for (std::size_t i = 0; i < c.items().size(); ++i) {
        // The current item is told by its index, not its text, so of two items with equal texts
        // only one is marked.
        out.push_back({c.items()[i], static_cast<int>(i) == c.current_item(), enabled, shown});
    }
    return out;
}

AccessibleInfo describe(const Window& window, const Control& c, bool is_exposed) {
    AccessibleInfo info;
    info.control = &c;
    info.exposed = is_exposed;
    info.role = c.looks.accessible.role;
    info.name = spoken_name(c);
    info.description = c.looks.accessible.description;
    // Name and value of a combo box are the same text, so choosing another item makes changes()
    // report both.
    if (c.kind() == Kind::combo_box) info.value = info.name;
    info.states = states_of(window, c, is_exposed);
    info.actions = actions_of(window, c);
    info.abilities = abilities_of(window, c);
    info.items = items_of(window, c);
    info.place = window.clipped_rect(c);
    info.live = c.looks.accessible.live;
    return info;
}

}  // namespace

// Each field says whether the two sides differ, not what the state is now. Opening a combo box
// sets both expanded and collapsed here, since one turns on as the other turns off. A state added
// to AccessibleStates needs its line here too, or changes() will not notice it.
AccessibleStates differing(const AccessibleStates& a, const AccessibleStates& b) {
    AccessibleStates d;
    d.disabled = a.disabled != b.disabled;
    d.focusable = a.focusable != b.focusable;
    d.focused = a.focused != b.focused;
    d.pressed = a.pressed != b.pressed;
    d.checkable = a.checkable != b.checkable;
    d.checked = a.checked != b.checked;
    d.expandable = a.expandable != b.expandable;
    d.expanded = a.expanded != b.expanded;
    d.collapsed = a.collapsed != b.collapsed;
    d.has_popup = a.has_popup != b.has_popup;
    d.invisible = a.invisible != b.invisible;
    d.offscreen = a.offscreen != b.offscreen;
    return d;
}

bool speaks(const Control& c) {
    return c.looks.accessible.role != Role::none;
}

bool exposed(const Window& window, const Control& c) {
    // The cheap tests come first, since the search below works out the paint order of the whole
    // window.
    if (!speaks(c) || !window.shown(c)) return false;
    const auto found = exposed_front_to_back(window);
    return std::find(found.begin(), found.end(), &c) != found.end();
}

std::vector<const Control*> exposed_controls(const Window& window) {
    std::vector<std::pair<Rect, const Control*>> placed;
    for (const Control* c : exposed_front_to_back(window)) {
        placed.emplace_back(window.clipped_rect(*c), c);
    }
    // Controls are sorted by the height of their centres, then cut into lines, each sorted from
    // left to right. The sorts are stable, so controls that tie keep their front-to-back order.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return centre_y(a.first) < centre_y(b.first);
    });
    std::vector<const Control*> out;
    for (auto line = placed.begin(); line != placed.end();) {
        // The topmost centre left opens a line, and every control whose centre lies above that
        // control's bottom edge joins it. With a first control at top 10, height 20 (centre 20,
        // bottom 30), one at top 14, height 24 (centre 26) joins; one at top 30, height 10 (centre
        // 35) starts the next line. A first control at least 1 high always falls in its own line,
        // which is what moves the loop on.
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

// The control the window itself finds at the point wins if it is in the list. Otherwise, say when
// a control without a role lies there, the smallest listed one around the point is taken, the
// earlier in the list on a tie; nullptr if none contains it.
const Control* accessible_at(const Window& window, const std::vector<const Control*>& exposed,
                             Point p) {
    const Control* hit = window.control_at(p);
    const Control* best = nullptr;
    long long best_area = 0;
    for (const Control* c : exposed) {
        const Rect r = window.clipped_rect(*c);
        if (!r.contains(p)) continue;
        if (c == hit) return c;
        const long long area = static_cast<long long>(r.width) * r.height;
        if (!best || area < best_area) {
            best = c;
            best_area = area;
        }
    }
    return best;
}

std::string simplified(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool space_pending = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t space = space_at(text.substr(i));
        if (space > 0) {
            // A space is only noted here and written before the next other character, so white
            // space at either end leaves no trace: "  a \n b " becomes "a b".
            space_pending = !out.empty();
            i += space;
            continue;
        }
        if (space_pending) out += ' ';
        space_pending = false;
        // Copying byte by byte keeps longer UTF-8 characters whole: their continuation bytes, 0x80
        // to 0xBF, are never taken for the start of a white space character.
        out += text[i];
        ++i;
    }
    return out;
}

AccessibleInfo describe(const Window& window, const Control& c) {
    return describe(window, c, exposed(window, c));
}

// Acts only on what the control offers at this moment, and not while a handler is running or the
// control is covered. Apart from closing a list, the action is a click, so it takes the same way
// through the window as a pointer's. True means the click was made, not that it had a particular
// effect.
bool perform(Window& window, const Control& c, AccessibleAction action) {
    const auto offered = actions_of(window, c);
    if (std::find(offered.begin(), offered.end(), action) == offered.end()) return false;
    if (window.handling() || !exposed(window, c)) return false;
    if (action == AccessibleAction::close_list) {
        window.close_list();
        return true;
    }
    // The click goes to the centre of the visible part. If another control lies on that point, it
    // would receive the click instead, so the action is refused.
    const Rect r = window.clipped_rect(c);
    const Point centre{r.left + r.width / 2, r.top + r.height / 2};
    if (window.control_at(centre) != &c) return false;
    window.click_at(centre);
    return true;
}

bool pick(Window& window, const Control& combo, int item) {
    // Checked before anything is opened, so a wrong index leaves the window unchanged.
    if (item < 0 || item >= static_cast<int>(combo.items().size())) return false;
    if (window.open_list() != &combo && !perform(window, combo, AccessibleAction::open_list)) {
        return false;
    }
    // Asked again because a successful perform() only says that the click was made; choose_item()
    // takes no combo box, so the open list must be this one.
    if (window.open_list() != &combo || window.handling()) return false;
    window.choose_item(item);
    return true;
}

// The controls hold every speaking one, hidden ones included, in the window's order; the reading
// order holds the exposed ones only. Both rest on one computation of exposure, so they agree.
AccessibleSnapshot snapshot(const Window& window) {
    AccessibleSnapshot s;
    s.order = exposed_controls(window);
    const std::unordered_set<const Control*> shown(s.order.begin(), s.order.end());
    for (const Control& c : window.controls()) {
        if (speaks(c)) s.controls.push_back(describe(window, c, shown.count(&c) > 0));
    }
    return s;
}

const AccessibleInfo* info_in(const AccessibleSnapshot& s, const Control& c) {
    for (const AccessibleInfo& info : s.controls) {
        if (info.control == &c) return &info;
    }
    return nullptr;
}

const Control* focused_in(const AccessibleSnapshot& s) {
    // Only exposed controls are searched, so a focused control that is covered or hidden gives
    // nullptr.
    for (const Control* c : s.order) {
        const AccessibleInfo* info = info_in(s, *c);
        if (info && info->states.focused) return c;
    }
    return nullptr;
}

// The position among all the window's controls, silent ones included; control_of() is the way
// back. Controls are compared by address, so a copy gives -1, which control_of() turns into
// nullptr.
int index_of(const Window& window, const Control& c) {
    int i = 0;
    for (const Control& each : window.controls()) {
        if (&each == &c) return i;
        ++i;
    }
    return -1;
}

const Control* control_of(const Window& window, int index) {
    const auto& controls = window.controls();
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) return nullptr;
    return &controls[static_cast<std::size_t>(index)];
}

std::vector<AccessibleChange> changes(const AccessibleSnapshot& before,
                                      const AccessibleSnapshot& now) {
    using What = AccessibleChange::What;
    // Controls are matched by address between the snapshots, and the map points into `before`
    // rather than copying it.
    std::unordered_map<const Control*, const AccessibleInfo*> told;
    for (const AccessibleInfo& info : before.controls) told.emplace(info.control, &info);

    std::vector<AccessibleChange> out;
    for (const AccessibleInfo& info : now.controls) {
        const auto it = told.find(info.control);
        const AccessibleInfo* was = it == told.end() ? nullptr : it->second;
        const bool was_exposed = was && was->exposed;
        if (info.exposed != was_exposed) {
            out.push_back({info.exposed ? What::shown : What::hidden, info.control, {}});
        }
        if (!info.exposed) continue;
        // Value, name and states are compared only for a control exposed both times; one that has
        // just appeared is reported as shown, without separate news of its details.
        if (was_exposed) {
            if (info.value != was->value) out.push_back({What::value, info.control, {}});
            if (info.name != was->name) out.push_back({What::name, info.control, {}});
            const AccessibleStates changed = differing(info.states, was->states);
            if (changed.any()) out.push_back({What::states, info.control, changed});
        }
        // Focus is news when the control gains it, and also when an already focused control
        // becomes exposed.
        if (info.states.focused && !(was_exposed && was->states.focused)) {
            out.push_back({What::focus, info.control, {}});
        }
    }
    // The order concerns the window as a whole, so this entry names no control. A control
    // appearing or vanishing alters the list too, and so brings this entry besides its own.
    if (now.order != before.order) out.push_back({What::order, nullptr, {}});
    return out;
}

}  // namespace ui
