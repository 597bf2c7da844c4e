// Reads a PNG file through libpng, for the decoders that hold PNG data inside their own
// format (icon and cursor entries).
#pragma once

#include "image.h"

namespace ui {

// The file's pixels as 0xAARRGGBB colours. Throws ParseError: truncated or bad_signature
// for what precedes the header, too_large or empty_image for a size beyond the limits, and
// damaged_png, with libpng's own message, for anything libpng refuses.
Image read_png(ByteSpan file);

}  // namespace ui
