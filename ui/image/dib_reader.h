// Reads a device-independent bitmap: an information header (BITMAPINFOHEADER or a later
// version), optional channel masks and colour table, and the pixel rows. Shared by the
// BMP file decoder and by the BMP entries of icon and cursor files.
#pragma once

#include <cstdint>
#include <optional>

#include "image.h"

namespace ui {

enum class DibKind {
    // A BMP file's bitmap; the pixel rows start where the file header says.
    File,
    // An icon or cursor entry: the height counts the colour rows and the AND mask rows,
    // and the AND mask (1 = transparent) follows the colour rows.
    IconEntry,
};

// dib starts at the information header. pixels_at is the offset of the pixel rows
// from that start; when absent they follow the colour table directly. `shared` is the
// file dib lies in, when the image may share it: 24-bit rows of a file are then left where
// they are. Throws ParseError on anything it cannot read.
Image read_dib(ByteSpan dib, std::optional<std::uint64_t> pixels_at, DibKind kind,
               std::shared_ptr<const Bytes> shared = {});

// The width and height an icon entry's information header declares (height halved),
// read without decoding; throws ParseError when the header is unreadable.
struct DibSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
DibSize peek_icon_dib_size(ByteSpan dib);

}  // namespace ui
