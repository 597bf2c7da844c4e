// The program's entry in the browser: builds the main window from its definition and
// shows it in the page, which runs it from then on. main returns; the page goes on.
#include "app/main_window.h"
#include "assets/embedded.h"
#include "ui/image/image.h"
#include "ui/random_source.h"
#include "ui/web/page.h"

int main() {
    // They live as long as the page: the module stays when main has returned.
    static ui::ClockRandom random;
    static app::MainWindow main_window(random);
    static ui::web::Page page(main_window.window());
    page.set_hand_cursor(ui::decode_cursor(assets::hand_cursor()));
    // The window-created handler runs before the window is first shown.
    page.show([] { main_window.create(); });
    return 0;
}
