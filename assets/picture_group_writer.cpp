// Lays out a picture group exactly as the program's embedded one: tag, reserved word,
// image-list header, colour bitmap, mask bitmap with its two-entry colour table, tail.
#include "picture_group_writer.h"

#include <limits>

#include "byte_writer.h"
#include "ui/image/checked_size.h"

namespace assets {

namespace {

constexpr int kGridColumns = 4;
constexpr std::uint16_t kGrowStep = 4;
constexpr std::uint32_t kListBackground = 0x00FFFFFF;
// Mask follows (1), 32-bit colour (0x20), and a bit 0x1000 the format carries along.
constexpr std::uint16_t kFlags = 0x1021;
constexpr std::size_t kTrailingBytes = 22;
constexpr std::uint32_t kHeadersSize = 14 + 40;

// The BMP file header and BITMAPINFOHEADER of one grid bitmap. The file header's size
// field counts only the headers and colour table, as this format stores it.
void write_bitmap_headers(ByteWriter& w, std::uint32_t width, std::uint32_t height,
                          std::uint16_t bits, std::uint32_t table_size, std::uint32_t pixel_bytes) {
    w.tag("BM");
    w.u32(kHeadersSize + table_size);
    w.u16(0);
    w.u16(0);
    w.u32(kHeadersSize + table_size);
    w.u32(40);
    w.i32(static_cast<std::int32_t>(width));
    w.i32(static_cast<std::int32_t>(height));
    w.u16(1);
    w.u16(bits);
    w.u32(0);
    w.u32(pixel_bytes);
    w.i32(0);
    w.i32(0);
    w.u32(0);
    w.u32(0);
}

}  // namespace

ui::Bytes write_picture_group(std::span<const ui::Image> pictures) {
    if (pictures.empty()) return {};
    const int width = pictures.front().width;
    const int height = pictures.front().height;
    constexpr int kMaxSide = std::numeric_limits<std::uint16_t>::max();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    for (const ui::Image& p : pictures) {
        if (p.width != width || p.height != height ||
            p.pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            return {};
    }
    if (pictures.size() > std::size_t{std::numeric_limits<std::uint16_t>::max()} - kGrowStep)
        return {};

    const auto count = static_cast<std::uint16_t>(pictures.size());
    const auto capacity = static_cast<std::uint16_t>(count + kGrowStep);
    const std::uint64_t grid_width = std::uint64_t{kGridColumns} * static_cast<unsigned>(width);
    const std::uint64_t grid_rows = (capacity + kGridColumns - 1) / kGridColumns;
    const std::uint64_t grid_height = grid_rows * static_cast<unsigned>(height);
    const std::uint64_t colour_stride = ui::bitmap_stride(grid_width, 32);
    const std::uint64_t mask_stride = ui::bitmap_stride(grid_width, 1);
    // At most 2^20 bytes a row and 2^30 rows: the products fit easily in 64 bits.
    const std::uint64_t colour_bytes = colour_stride * grid_height;
    const std::uint64_t mask_bytes = mask_stride * grid_height;
    constexpr std::uint64_t kLimit = std::numeric_limits<std::int32_t>::max();
    if (grid_height > kLimit || colour_bytes > kLimit) return {};

    // The colours take under 2 GB, as checked above, and the mask a 32nd of that: every size
    // and offset below fits a 32-bit size_t too.
    ui::Bytes group;
    group.reserve(static_cast<std::size_t>(8 + 28 + kHeadersSize + colour_bytes + kHeadersSize + 8 +
                                           mask_bytes + kTrailingBytes));
    ByteWriter w(group);
    w.tag("MITL");
    w.u32(0xFF000000);  // reserved word: bytes 00 00 00 FF

    w.tag("IL");
    w.u16(0x0101);
    w.u16(count);
    w.u16(capacity);
    w.u16(kGrowStep);
    w.u16(static_cast<std::uint16_t>(width));
    w.u16(static_cast<std::uint16_t>(height));
    w.u32(kListBackground);
    w.u16(kFlags);
    for (int i = 0; i < 4; ++i) w.i16(-1);  // no overlay pictures

    write_bitmap_headers(w, static_cast<std::uint32_t>(grid_width),
                         static_cast<std::uint32_t>(grid_height), 32, 0,
                         static_cast<std::uint32_t>(colour_bytes));
    const std::size_t colour_at = group.size();
    w.zeros(static_cast<std::size_t>(colour_bytes));  // slots past the last picture stay zero
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const ui::Image& p = pictures[i];
        const std::size_t column = i % kGridColumns;
        const std::size_t grid_row = i / kGridColumns;
        for (int y = 0; y < height; ++y) {
            // Rows are stored bottom-up; grid row 0 is at the top of the bitmap.
            const auto stored = static_cast<std::size_t>(
                grid_height - 1 -
                (grid_row * static_cast<unsigned>(height) + static_cast<unsigned>(y)));
            std::uint8_t* out = group.data() + colour_at + stored * colour_stride +
                                4 * column * static_cast<unsigned>(width);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t argb = p.at(x, y);
                *out++ = static_cast<std::uint8_t>(argb);
                *out++ = static_cast<std::uint8_t>(argb >> 8);
                *out++ = static_cast<std::uint8_t>(argb >> 16);
                *out++ = static_cast<std::uint8_t>(argb >> 24);
            }
        }
    }

    write_bitmap_headers(w, static_cast<std::uint32_t>(grid_width),
                         static_cast<std::uint32_t>(grid_height), 1, 8,
                         static_cast<std::uint32_t>(mask_bytes));
    w.u32(0x00000000);  // mask colour table: black, white
    w.u32(0x00FFFFFF);
    w.zeros(static_cast<std::size_t>(mask_bytes));  // every pixel drawn
    w.zeros(kTrailingBytes);
    return group;
}

}  // namespace assets
