// Build-time tool of the browser build: prints every text the program can show, so that
// the page's fonts can be cut to exactly the characters they need. It reads the window as
// the definition makes it (the title, each control's caption and list items, and what the
// screen-reader mirror names and describes) and adds every other text the program shows,
// which names/texts.h lists. Numbers the handlers write (the countdown, the tiles' cards)
// are made of ASCII digits, which every cut keeps anyway.
//
//   list_texts OUTPUT
//
// writes the texts to OUTPUT, UTF-8, one per line (a text of several lines stays so).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/window_definition.h"
#include "names/texts.h"
#include "ui/window.h"

namespace {

std::vector<std::string> window_texts() {
    ui::Window window(app::window_title, app::client_width, app::client_height);
    app::define_main_window(window, {}, {});
    std::vector<std::string> out{window.title()};
    for (const ui::Control& control : window.controls()) {
        out.push_back(control.caption());
        out.insert(out.end(), control.items().begin(), control.items().end());
        out.push_back(control.looks.accessible.name);
        out.push_back(control.looks.accessible.description);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_texts OUTPUT\n");
        return 2;
    }
    std::vector<std::string> all = window_texts();
    all.insert(all.end(), texts::every.begin(), texts::every.end());
    std::ofstream out(argv[1], std::ios::binary);
    for (const std::string& text : all) {
        if (!text.empty()) out << text << '\n';
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "list_texts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
