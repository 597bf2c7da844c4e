// The window's large pictures as the desktop programs have them: built in. A file of its
// own, so that a program that fetches them never links them.
#include "app/main_window.h"
#include "assets/embedded.h"

namespace app {

Pictures built_in_pictures() {
    return {assets::picture_group, assets::fingerprint(), assets::logo()};
}

}  // namespace app
