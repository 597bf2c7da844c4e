// The pictures built into the program: the picture group and the window definition's
// window icon, fingerprint animation, logo and hand pointer, as their file bytes.
#pragma once

#include "ui/image/image.h"

namespace assets {

ui::ByteSpan picture_group();
ui::ByteSpan window_icon();  // icon file
ui::ByteSpan fingerprint();  // animated GIF
ui::ByteSpan logo();         // PNG
ui::ByteSpan hand_cursor();  // cursor file

}  // namespace assets
