// Picture group reader: every field through the bounds-checked reader, every size in
// checked 64-bit arithmetic, and the grid checked to hold the pictures it claims.
#include "picture_group.h"

#include "ui/image/byte_reader.h"
#include "ui/image/checked_size.h"

namespace assets {

namespace {

using ui::DecodeError;
using ui::ParseError;

constexpr std::uint16_t kListVersion = 0x0101;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kColourBits = 32;

// A BMP file header and information header, the colour table and the pixel rows, stored
// back to back. The file header's size and offset fields are not needed to find anything.
GroupBitmap read_bitmap(ui::ByteReader& r) {
    r.expect("BM");
    r.skip(12);  // size of headers and table, two reserved words, pixel offset
    const std::uint32_t header_size = r.u32();
    if (header_size < kInfoHeaderSize)
        throw ParseError(DecodeError::unsupported_header, "information header under 40 bytes");
    GroupBitmap b;
    b.width = r.i32();
    b.height = r.i32();
    const std::uint16_t planes = r.u16();
    b.bits_per_pixel = r.u16();
    const std::uint32_t compression = r.u32();
    r.skip(12);  // image size (recomputed from the geometry), resolutions
    const std::uint32_t colours_used = r.u32();
    r.skip(4);  // important colours
    r.skip(header_size - kInfoHeaderSize);

    if (planes != 1) throw ParseError(DecodeError::bad_header_field, "planes must be 1");
    if (compression != 0) throw ParseError(DecodeError::unsupported_compression);
    if (b.width <= 0 || b.height <= 0)
        throw ParseError(DecodeError::bad_header_field, "bitmap must be non-empty, bottom-up");
    switch (b.bits_per_pixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            throw ParseError(DecodeError::unsupported_bit_depth);
    }
    if (b.bits_per_pixel <= 8) {
        const std::uint32_t most = 1u << b.bits_per_pixel;
        const std::uint32_t entries = colours_used == 0 ? most : colours_used;
        if (entries > most) throw ParseError(DecodeError::bad_colour_table);
        b.colour_table = r.bytes(std::uint64_t{entries} * 4);
    }
    const std::uint64_t stride =
        ui::bitmap_stride(static_cast<std::uint64_t>(b.width), b.bits_per_pixel);
    b.pixels = r.bytes(ui::checked_mul(stride, static_cast<std::uint64_t>(b.height)));
    b.stride = static_cast<std::size_t>(stride);
    return b;
}

PictureGroup parse(ui::ByteSpan bytes) {
    if (bytes.size() <= 8) throw ParseError(DecodeError::truncated);
    ui::ByteReader r(bytes);
    r.expect("MITL");
    r.skip(4);  // reserved word

    r.expect("IL");
    if (r.u16() != kListVersion)
        throw ParseError(DecodeError::unsupported_header, "unknown list version");
    PictureGroup g;
    g.count = r.u16();
    g.capacity = r.u16();
    g.grow_step = r.u16();
    g.width = r.u16();
    g.height = r.u16();
    g.background = r.u32();
    g.flags = r.u16();
    for (auto& slot : g.overlays) slot = r.i16();

    if (g.width == 0 || g.height == 0) throw ParseError(DecodeError::empty_image);
    if (g.count > g.capacity)
        throw ParseError(DecodeError::bad_header_field, "more pictures than slots");
    if ((g.flags & PictureGroup::kFlagDepthBits) != kColourBits)
        throw ParseError(DecodeError::unsupported_bit_depth, "colour depth in the flags");

    // The grid holds every slot: four pictures a row, as many rows as the capacity needs.
    const std::int64_t grid_width = std::int64_t{PictureGroup::kGridColumns} * g.width;
    const std::int64_t grid_height =
        std::int64_t{(g.capacity + PictureGroup::kGridColumns - 1) / PictureGroup::kGridColumns} *
        g.height;

    g.colour = read_bitmap(r);
    if (g.colour.bits_per_pixel != kColourBits)
        throw ParseError(DecodeError::unsupported_bit_depth, "colour bitmap");
    if (g.colour.width != grid_width || g.colour.height != grid_height)
        throw ParseError(DecodeError::bad_header_field, "colour bitmap does not match the grid");

    if ((g.flags & PictureGroup::kFlagMask) != 0) {
        g.mask = read_bitmap(r);
        if (g.mask->bits_per_pixel != 1)
            throw ParseError(DecodeError::unsupported_bit_depth, "mask bitmap");
        if (g.mask->width != grid_width || g.mask->height != grid_height)
            throw ParseError(DecodeError::bad_header_field, "mask bitmap does not match the grid");
    }
    return g;  // any bytes after the last bitmap are not part of the list
}

}  // namespace

std::size_t PictureGroup::stored_row(int number, int y) const {
    const auto grid_row = static_cast<std::size_t>(number / kGridColumns);
    return static_cast<std::size_t>(colour.height) - 1 -
           (height * grid_row + static_cast<std::size_t>(y));
}

ui::ByteSpan PictureGroup::colour_row(int number, int y) const {
    const std::size_t column = static_cast<std::size_t>(number % kGridColumns);
    return colour.pixels.subspan(stored_row(number, y) * colour.stride + 4 * width * column,
                                 4 * std::size_t{width});
}

MaskRow PictureGroup::mask_row(int number, int y) const {
    const std::size_t column = static_cast<std::size_t>(number % kGridColumns);
    return {mask->pixels.subspan(stored_row(number, y) * mask->stride, mask->stride),
            width * column};
}

ui::Decoded<PictureGroup> read_picture_group_checked(ui::ByteSpan group) {
    return ui::guarded([group] { return parse(group); });
}

std::optional<PictureGroup> read_picture_group(ui::ByteSpan group) {
    ui::Decoded<PictureGroup> read = read_picture_group_checked(group);
    if (!read.ok()) return std::nullopt;
    return read.value;
}

}  // namespace assets
