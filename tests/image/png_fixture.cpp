// PNG builders for the decoder tests.
#include "png_fixture.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace fixture {

namespace {

std::uint32_t big_endian(const ui::Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

ui::Bytes encode_png(const ui::Image& image) {
    png_image png;
    // libpng's simplified API needs the unset fields, its opaque pointer among them, to be zero,
    // and checks the version before writing.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    ui::Bytes rgba;
    for (std::uint32_t p : image.pixels) {
        // Pixels are 0xAARRGGBB words, while PNG_FORMAT_RGBA wants bytes in the order R, G, B, A,
        // so alpha goes last.
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes. Row stride 0
    // means tightly packed rows, as built above.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png size");
    ui::Bytes out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png write");
    out.resize(size);
    return out;
}

std::size_t find_chunk(const ui::Bytes& png, std::string_view type) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        if (std::memcmp(png.data() + at + 4, type.data(), 4) == 0) return at;
        // Length, type and CRC take 4 bytes each around the data: IHDR at 8 with 13 data bytes
        // leads to 33.
        at += 12 + big_endian(png, at);
    }
    return 0;
}

void fix_chunk_crc(ui::Bytes& png, std::size_t offset) {
    const std::uint32_t length = big_endian(png, offset);
    // The CRC covers type and data but not the length field, which must still be correct here.
    const uLong crc = crc32(0, png.data() + offset + 4, length + 4);
    for (int i = 0; i < 4; ++i)
        png[offset + 8 + length + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

ui::Image pattern_image(int width, int height) {
    ui::Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red is distinct for each x and green for each y up to 256; pixel (1, 0) is
            // 0x2AD5073C.
            const auto a = static_cast<std::uint32_t>((x * 37 + y * 91 + 5) % 256);
            const auto r = static_cast<std::uint32_t>((x * 13 + 200) % 256);
            const auto g = static_cast<std::uint32_t>((y * 29 + 7) % 256);
            const auto b = static_cast<std::uint32_t>((x * y + 60) % 256);
            image.pixels.push_back((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    return image;
}

}  // namespace fixture
