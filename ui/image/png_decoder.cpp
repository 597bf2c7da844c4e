// PNG through libpng's simplified reader, straight from memory into 0xAARRGGBB pixels.
#include <png.h>

#include <bit>
#include <cstring>
#include <new>

#include "image.h"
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

  private:
    png_image image_;
};

// The byte order of PNG_FORMAT_BGRA is 0xAARRGGBB as a little-endian word.
constexpr png_uint_32 kArgbWordFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

}  // namespace

Image decode_png(ByteSpan file) {
    if (file.empty()) return {};
    PngImage png;
    png_image* image = png.get();
    if (!png_image_begin_read_from_memory(image, file.data(), file.size())) return {};

    const std::int64_t width = image->width;
    const std::int64_t height = image->height;
    try {
        check_image_size(width, height);
        image->format = kArgbWordFormat;
        Image out;
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        out.pixels.resize(static_cast<std::size_t>(width * height));
        if (!png_image_finish_read(image, nullptr, out.pixels.data(), 0, nullptr)) return {};
        return out;
    } catch (const ParseError&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace ui
