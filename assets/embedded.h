// Files built into the program: the picture group and the window definition's window
// icon, fingerprint animation, logo and hand pointer, as their file bytes. The icon and
// the pointer are in every program; the three large pictures only where a program calls
// for them (the browser's fetches them as files of the site instead).
#pragma once

#include "ui/image/image.h"
#include "ui/image/picture_file.h"

namespace assets {

ui::ByteSpan window_icon();  // icon file
ui::ByteSpan hand_cursor();  // cursor file
ui::ByteSpan picture_group();
// The pictures of the window definition, as picture files that only this module makes.
ui::PictureFile fingerprint();  // animated GIF
ui::PictureFile logo();         // PNG

}  // namespace assets
