// Encodes PNG files with libpng's simplified writer, and edits their chunks, for tests.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/image/image.h"

namespace fixture {

// An 8-bit RGBA PNG of the image (straight alpha).
ui::Bytes encode_png(const ui::Image& image);

// Offset of the first chunk of the given type (its length field), or 0 if absent.
std::size_t find_chunk(const ui::Bytes& png, std::string_view type);

// Recomputes the CRC of the chunk whose length field is at offset.
void fix_chunk_crc(ui::Bytes& png, std::size_t offset);

// An image of the given size whose every pixel differs, with varied alpha.
ui::Image pattern_image(int width, int height);

}  // namespace fixture
