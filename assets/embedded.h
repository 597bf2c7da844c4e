// The pictures built into the program: the picture group and the window definition's
// window icon, fingerprint animation, logo and hand pointer, as their file bytes.
#pragma once

#include "ui/image/image.h"
#include "ui/image/picture_file.h"

namespace assets {

ui::ByteSpan picture_group();
ui::ByteSpan window_icon();  // icon file
ui::ByteSpan hand_cursor();  // cursor file
// The pictures of the window definition, as picture files that only this module makes.
ui::PictureFile fingerprint();  // animated GIF
ui::PictureFile logo();         // PNG

}  // namespace assets
