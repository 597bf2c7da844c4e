// Packs pictures into a picture group, the form the program embeds.
#pragma once

#include <span>

#include "ui/image/image.h"

namespace assets {

// A group of the given pictures (all of one size, straight alpha kept as is) with room for
// four more slots, a 32-bit colour bitmap, an all-zero mask and a zeroed tail. Empty when
// there are no pictures, their sizes differ, or the sizes do not fit the format.
ui::Bytes write_picture_group(std::span<const ui::Image> pictures);

}  // namespace assets
