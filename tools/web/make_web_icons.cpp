// Build-time tool of the browser build: the web app's icons, drawn from the window icon as
// the desktop's icons are. The window icon holds one image, not square; an icon is
// square, so the image is centred on a square and scaled with the picture scaler.
//
//   make_web_icons any WINDOW_ICON OUTPUT.png SIZE
//       the icon on a transparent square, as a browser shows it beside the page's name
//   make_web_icons maskable WINDOW_ICON OUTPUT.png SIZE RRGGBB
//       the icon on an opaque square of the colour RRGGBB, small enough that the circle
//       in which a home screen may cut the square (four fifths of its side) holds it whole
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/image/image.h"
#include "ui/image/picture_scaler.h"

namespace {

// The share of a maskable icon's side the image's square takes: within the safe circle,
// whose diameter is four fifths of the side, since the window icon's image is round.
constexpr double maskable_share = 0.78;

ui::Bytes read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return ui::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The image's pixels, 0xAARRGGBB, centred on a transparent square of `side`.
std::vector<std::uint32_t> square_pixels(const ui::Image& image, int& side) {
    side = image.width > image.height ? image.width : image.height;
    const auto s = static_cast<std::size_t>(side);
    std::vector<std::uint32_t> square(s * s, 0);
    const int left = (side - image.width) / 2;
    const int top = (side - image.height) / 2;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            square[static_cast<std::size_t>(y + top) * s + static_cast<std::size_t>(x + left)] =
                image.at(x, y);
        }
    }
    return square;
}

// `over` (straight alpha) laid on an opaque square of `background` at (left, top).
std::vector<std::uint32_t> on_background(const std::vector<std::uint32_t>& over, int over_side,
                                         int size, int left, int top, std::uint32_t background) {
    const auto n = static_cast<std::size_t>(size);
    std::vector<std::uint32_t> out(n * n, 0xFF000000u | background);
    for (int y = 0; y < over_side; ++y) {
        for (int x = 0; x < over_side; ++x) {
            const std::uint32_t p =
                over[static_cast<std::size_t>(y) * static_cast<std::size_t>(over_side) +
                     static_cast<std::size_t>(x)];
            const std::uint32_t a = p >> 24;
            std::uint32_t blended = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t s = (p >> shift) & 0xFF;
                const std::uint32_t b = (background >> shift) & 0xFF;
                blended |= ((s * a + b * (255 - a) + 127) / 255) << shift;
            }
            out[static_cast<std::size_t>(y + top) * n + static_cast<std::size_t>(x + left)] =
                blended;
        }
    }
    return out;
}

bool write_png(const char* path, const std::vector<std::uint32_t>& pixels, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in memory, straight alpha
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, nullptr)) {
        return false;
    }
    std::vector<char> out(bytes);
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels.data(), 0, nullptr)) {
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool maskable = mode == "maskable";
    if ((mode != "any" && !maskable) || argc != (maskable ? 6 : 5)) {
        std::fprintf(stderr,
                     "usage: %s any WINDOW_ICON OUTPUT.png SIZE\n"
                     "       %s maskable WINDOW_ICON OUTPUT.png SIZE RRGGBB\n",
                     argv[0], argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[4]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[4]);
        return 2;
    }
    const ui::Image image = ui::decode_icon(read_file(argv[2]));
    if (image.empty()) {
        std::fprintf(stderr, "%s: cannot read an image from %s\n", argv[0], argv[2]);
        return 1;
    }
    int side = 0;
    const std::vector<std::uint32_t> square = square_pixels(image, side);

    std::vector<std::uint32_t> pixels;
    if (maskable) {
        char* end = nullptr;
        const unsigned long colour = std::strtoul(argv[5], &end, 16);
        if (std::string(argv[5]).size() != 6 || *end != '\0') {
            std::fprintf(stderr, "%s: not a colour RRGGBB: %s\n", argv[0], argv[5]);
            return 2;
        }
        const int inner = static_cast<int>(size * maskable_share + 0.5);
        const int offset = (size - inner) / 2;
        pixels = on_background(ui::scale_straight(square, side, side, inner, inner), inner, size,
                               offset, offset, static_cast<std::uint32_t>(colour));
    } else {
        pixels = ui::scale_straight(square, side, side, size, size);
    }
    if (!write_png(argv[3], pixels, size)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
