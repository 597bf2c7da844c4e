// The decoders of image.h, saying which error a file gives: each returns what its public
// decoder returns, with the error that emptied it. For tests and tools that must tell
// one damaged file from another; the program itself needs only the public decoders.
#pragma once

#include <memory>

#include "decoded.h"
#include "image.h"

namespace ui {

Decoded<Image> decode_bmp_checked(ByteSpan file);
Decoded<Image> decode_bmp_checked(std::shared_ptr<const Bytes> file);
Decoded<Image> decode_png_checked(ByteSpan file);
// Every frame decoded at once, so that damage anywhere in the file is named: the error
// of the first frame that cannot be decoded empties the result, where decode_gif would
// show the frames before it.
Decoded<Picture> decode_gif_checked(ByteSpan file);
// The picture as decode_gif makes it (its later frames decoded when they are asked for),
// with the error that emptied it: its first frame's, or its layout's.
Decoded<Picture> decode_gif_first_checked(ByteSpan file, FileLifetime lifetime);
Decoded<Picture> decode_gif_first_checked(std::shared_ptr<const Bytes> file);
Decoded<Image> decode_icon_checked(ByteSpan file);
Decoded<Cursor> decode_cursor_checked(ByteSpan file);

}  // namespace ui
