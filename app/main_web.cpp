// The program's entry in the browser: builds the main window from its definition and
// shows it in the page, which runs it from then on. main returns; the page goes on.
//
// The large pictures are files of the site, not part of the module, so that the first
// frame waits only for the code, the fonts and what it shows: the preface's fingerprint
// when chance shows the preface. The rest comes in the background after the first frame;
// a deal waits for the picture group if it has not come yet, and the logo shows as soon
// as it comes.
#include <string_view>

#include "app/main_window.h"
#include "assets/embedded.h"
#include "ui/image/image.h"
#include "ui/image/picture_file.h"
#include "ui/random_source.h"
#include "ui/web/page.h"

namespace {

constexpr std::string_view picture_group_file = "pictures.bin";
constexpr std::string_view fingerprint_file = "fingerprint.gif";
constexpr std::string_view logo_file = "logo.png";

using Late = app::MainWindow::LatePicture;

ui::web::Page* page = nullptr;
// The picture group once it has come; kept for the page's life.
ui::Bytes picture_group;
bool fingerprint_given = false;
bool logo_given = false;

ui::ByteSpan wait_for_picture_group() {
    if (picture_group.empty()) picture_group = page->wait_for_site_file(picture_group_file);
    return picture_group;
}

}  // namespace

int main() {
    // They live as long as the page: the module stays when main has returned.
    static ui::ClockRandom random;
    static app::MainWindow main_window(random, {wait_for_picture_group, {}, {}});
    static ui::web::Page the_page(main_window.window());
    page = &the_page;
    the_page.set_hand_cursor(ui::decode_cursor(assets::hand_cursor()));
    the_page.on_site_file([](std::string_view name) {
        if (name == picture_group_file && picture_group.empty()) {
            picture_group = ui::web::Page::site_file(name);
        } else if (name == fingerprint_file && !fingerprint_given) {
            fingerprint_given = true;
            main_window.give_picture(Late::fingerprint, ui::web::Page::site_file(name));
        } else if (name == logo_file && !logo_given) {
            logo_given = true;
            main_window.give_picture(Late::logo, ui::web::Page::site_file(name));
        }
    });
    // The window-created handler runs before the window is first shown.
    the_page.show([] {
        main_window.create();
        if (main_window.fingerprint_shown()) {
            fingerprint_given = true;
            main_window.give_picture(Late::fingerprint, page->wait_for_site_file(fingerprint_file));
        }
    });
    for (const std::string_view name : {picture_group_file, logo_file, fingerprint_file}) {
        ui::web::Page::fetch_site_file(name);
    }
    return 0;
}
