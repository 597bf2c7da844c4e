// The one place that lays out a 24-bit BMP file.
#include "bmp24_writer.h"

#include <limits>

#include "byte_writer.h"

namespace assets {

ui::Bytes bmp24_headers(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint64_t kLimit = std::numeric_limits<std::int32_t>::max();
    if (width == 0 || height == 0 || width > kLimit || height > kLimit) return {};
    const std::uint64_t pixel_bytes = std::uint64_t{bmp24_stride(width)} * height;
    if (pixel_bytes > kLimit - kBmp24PixelOffset) return {};

    ui::Bytes file;
    // Under 2 GB, as checked above: the size fits a 32-bit size_t too.
    file.reserve(static_cast<std::size_t>(kBmp24PixelOffset + pixel_bytes));
    ByteWriter w(file);
    w.tag("BM");
    w.u32(static_cast<std::uint32_t>(kBmp24PixelOffset + pixel_bytes));
    w.u16(0);
    w.u16(0);
    w.u32(kBmp24PixelOffset);

    w.u32(40);  // BITMAPINFOHEADER
    w.i32(static_cast<std::int32_t>(width));
    w.i32(static_cast<std::int32_t>(height));  // positive: rows run bottom-up
    w.u16(1);                                  // planes
    w.u16(24);                                 // bits per pixel
    w.u32(0);                                  // no compression
    w.u32(static_cast<std::uint32_t>(pixel_bytes));
    w.i32(0);  // horizontal and vertical resolution
    w.i32(0);
    w.u32(0);  // colours used and important: no colour table
    w.u32(0);
    return file;
}

}  // namespace assets
