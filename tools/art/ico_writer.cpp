// Icon directory: 6-byte header, one 16-byte entry, then the PNG image itself.
#include "ico_writer.h"

#include "le_bytes.h"

QByteArray ico_file(const QByteArray& png, int width, int height) {
    constexpr std::uint16_t kTypeIcon = 1;
    constexpr std::uint32_t kImageOffset = 6 + 16;
    QByteArray out;
    append_u16(out, 0);  // reserved
    append_u16(out, kTypeIcon);
    append_u16(out, 1);  // image count
    append_u8(out, static_cast<std::uint8_t>(width));
    append_u8(out, static_cast<std::uint8_t>(height));
    append_u8(out, 0);    // colour count: not a palette image
    append_u8(out, 0);    // reserved
    append_u16(out, 1);   // planes
    append_u16(out, 32);  // bits per pixel
    append_u32(out, static_cast<std::uint32_t>(png.size()));
    append_u32(out, kImageOffset);
    out.append(png);
    return out;
}
