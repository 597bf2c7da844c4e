// PNG through libpng's simplified reader, straight from memory into 0xAARRGGBB pixels.
#include "png_decoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "byte_reader.h"
#include "checked_decoders.h"
#include "image_limits.h"

namespace ui {

namespace {

// Releases libpng's state on every path out of the decoder.
class PngImage {
  public:
    PngImage() {
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* get() { return &image_; }

    // What libpng said when it gave up.
    [[noreturn]] void refused() const {
        throw ParseError(DecodeError::damaged_png, image_.message);
    }

  private:
    png_image image_;
};

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The byte order of PNG_FORMAT_BGRA is 0xAARRGGBB as a little-endian word.
constexpr png_uint_32 kArgbWordFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

}  // namespace

Image read_png(ByteSpan file) {
    const ByteSpan signature = ByteReader(file).bytes(kSignature.size());
    if (!std::equal(signature.begin(), signature.end(), kSignature.begin()))
        throw ParseError(DecodeError::bad_signature, "not the PNG signature");
    PngImage png;
    png_image* image = png.get();
    if (!png_image_begin_read_from_memory(image, file.data(), file.size())) png.refused();

    const std::int64_t width = image->width;
    const std::int64_t height = image->height;
    check_image_size(width, height);
    image->format = kArgbWordFormat;
    Image out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.resize(static_cast<std::size_t>(width * height));
    if (!png_image_finish_read(image, nullptr, out.pixels.data(), 0, nullptr)) png.refused();
    return out;
}

Decoded<Image> decode_png_checked(ByteSpan file) {
    return guarded([file] { return read_png(file); });
}

Image decode_png(ByteSpan file) {
    return decode_png_checked(file).value;
}

}  // namespace ui
