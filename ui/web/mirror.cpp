/*
 * Writes the window's accessibility snapshot as compact JSON text for the page, and prepares texts
 * for it. The main function walks the controls in reading order and appends one array per control,
 * with helpers for the quoted strings and the state flags. Fields are told apart by position
 * alone, so their order is a contract with the reader on the page. Nothing is kept between calls.
 */
#include "ui/web/mirror.h"

#include <cstdio>

#include "ui/accessibility.h"

namespace ui::web {
namespace {

// Flags that are off are left out: a control that is focusable and focused gives
// {"focusable":true,"focused":true}, and one with none gives {}.
void add_states(std::string& out, const AccessibleStates& s, bool live) {
    const std::pair<const char*, bool> flags[] = {
        {"disabled", s.disabled},
        {"focusable", s.focusable},
        {"focused", s.focused},
        {"pressed", s.pressed},
        {"checkable", s.checkable},
        {"checked", s.checked},
        {"expandable", s.expandable},
        {"expanded", s.expanded},
        {"collapsed", s.collapsed},
        {"has_popup", s.has_popup},
        {"live", live},
    };
    out += '{';
    bool first = true;
    for (const auto& [name, set] : flags) {
        if (!set) continue;
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":true";
    }
    out += '}';
}

}  // namespace

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xE4 would be negative and pass the test for
        // control characters below. As unsigned it is copied unchanged.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string mirror_json(const Window& window) {
    const AccessibleSnapshot now = snapshot(window);
    std::string out = "[";
    bool first = true;
    for (const Control* c : now.order) {
        const AccessibleInfo* info = info_in(now, *c);
        // Skipped before the comma is written, so that a control without information leaves no
        // empty place in the list.
        if (!info) continue;
        if (!first) out += ',';
        first = false;
        out += '[';
        out += std::to_string(index_of(window, *c));
        out += ',';
        out += std::to_string(static_cast<int>(info->role));
        out += ',';
        out += json_string(info->name);
        out += ',';
        out += json_string(info->description);
        out += ',';
        out += json_string(info->value);
        out += ',';
        add_states(out, info->states, info->live);
        for (const int v :
             {info->place.left, info->place.top, info->place.width, info->place.height}) {
            out += ',';
            out += std::to_string(v);
        }
        out += ",[";
        for (std::size_t i = 0; i < info->actions.size(); ++i) {
            if (i) out += ',';
            out += std::to_string(static_cast<int>(info->actions[i]));
        }
        out += "],[";
        for (std::size_t i = 0; i < info->items.size(); ++i) {
            const AccessibleItem& item = info->items[i];
            if (i) out += ',';
            out += '[' + json_string(item.name) + ',' + (item.selected ? '1' : '0') + ',' +
                   (item.enabled ? '1' : '0') + ',' + (item.shown ? '1' : '0') + ']';
        }
        out += "]]";
    }
    out += ']';
    return out;
}

Text without_accelerator(const Text& text) {
    Text plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The mark is dropped and the byte after it copied without a test: "&Yes" gives "Yes",
        // "A&&B" gives "A&B". An "&" at the very end has nothing to mark and stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

}  // namespace ui::web
