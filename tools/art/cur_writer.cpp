// Cursor directory, BITMAPINFOHEADER with doubled height, XOR colour rows and AND mask rows.
#include "cur_writer.h"

#include "le_bytes.h"

// Builds a one-image cursor file in memory, front to back: directory header and entry, bitmap
// header, colour rows, then mask rows. The entry states the image's size and offset before the
// image is written, so all sizes are worked out first and must match what the loops append. A 32 x
// 32 image gives 4096 colour bytes and 128 mask bytes, 4264 with the header. Pixels are read as
// QRgb, so the image must have a 32-bit format with straight alpha.
QByteArray cur_file(const QImage& image, QPoint hot_spot) {
    constexpr std::uint16_t kTypeCursor = 2;
    constexpr std::uint32_t kImageOffset = 6 + 16;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t colour_bytes = width * height * 4;
    // Mask rows are padded to whole 32-bit words: width 32 takes 4 bytes, width 33 takes 8.
    const std::uint32_t mask_stride = (width + 31) / 32 * 4;
    const std::uint32_t mask_bytes = mask_stride * height;
    const std::uint32_t image_bytes = kInfoHeaderSize + colour_bytes + mask_bytes;

    QByteArray out;
    append_u16(out, 0);  // reserved
    append_u16(out, kTypeCursor);
    append_u16(out, 1);  // image count
    append_u8(out, static_cast<std::uint8_t>(width));
    append_u8(out, static_cast<std::uint8_t>(height));
    append_u8(out, 0);  // colour count
    append_u8(out, 0);  // reserved
    // In a cursor entry the hot spot fills the two fields that hold planes and bit depth in an
    // icon entry.
    append_u16(out, static_cast<std::uint16_t>(hot_spot.x()));
    append_u16(out, static_cast<std::uint16_t>(hot_spot.y()));
    append_u32(out, image_bytes);
    append_u32(out, kImageOffset);

    // The height counts the colour rows and the mask rows together.
    append_u32(out, kInfoHeaderSize);
    append_u32(out, width);
    append_u32(out, height * 2);
    append_u16(out, 1);   // planes
    append_u16(out, 32);  // bits per pixel
    append_u32(out, 0);   // no compression
    append_u32(out, colour_bytes + mask_bytes);
    append_u32(out, 0);  // horizontal resolution
    append_u32(out, 0);  // vertical resolution
    append_u32(out, 0);  // colours used
    append_u32(out, 0);  // colours important

    // A positive bitmap height means the bottom row comes first; the mask below must run in the
    // same order.
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            append_u8(out, static_cast<std::uint8_t>(qBlue(row[x])));
            append_u8(out, static_cast<std::uint8_t>(qGreen(row[x])));
            append_u8(out, static_cast<std::uint8_t>(qRed(row[x])));
            append_u8(out, static_cast<std::uint8_t>(qAlpha(row[x])));
        }
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray bits(static_cast<qsizetype>(mask_stride), '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(bits);
    }
    return out;
}
