// Build-time tool: the program's icons in every size, drawn from the window icon. The
// window icon holds one image, not square; icons are square, so the image is centred on a
// transparent square and scaled to each size with the picture scaler.
//
//   make_icons ico WINDOW_ICON OUTPUT.ico SIZE...
//       the Windows program's icon file: one 32-bit image with alpha per size (the sizes
//       Windows asks for at 100 % to 200 %), the 256-pixel one as PNG, as Windows keeps
//       its largest icons
//   make_icons png WINDOW_ICON ROOT APP_ID SIZE...
//       the desktop's theme icons: ROOT/<N>x<N>/apps/<APP_ID>.png
//   make_icons web WINDOW_ICON OUTPUT.png SIZE [RRGGBB]
//       a web app's icon: the image on a transparent square; with a colour, a maskable
//       icon: the image on an opaque square of that colour, small enough that the circle a
//       home screen may cut the square to (four fifths of its side) holds it whole
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/image/image.h"
#include "ui/image/picture_scaler.h"

namespace {

ui::Bytes read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return ui::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The image's pixels, 0xAARRGGBB, centred on a transparent square.
std::vector<std::uint32_t> square_pixels(const ui::Image& image, int& side) {
    side = std::max(image.width, image.height);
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

// The share of a maskable icon's side the image's square takes: within the safe circle,
// whose diameter is four fifths of the side, since the window icon's image is round.
constexpr double maskable_share = 0.78;

// `over` (straight alpha, `over_side` square) laid on an opaque square of `background`
// (0xRRGGBB), `size` wide, at (left, top).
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

// One icon image: a BITMAPINFOHEADER of twice the height (colour and mask), the colour
// rows from the bottom, then the mask, all clear: the alpha channel decides.
std::vector<std::uint8_t> icon_image(const std::vector<std::uint32_t>& pixels, int size) {
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(2 * size));
    put16(out, 1);                              // planes
    put16(out, 32);                             // bits per pixel
    for (int i = 0; i < 6; ++i) put32(out, 0);  // no compression; sizes and colours unset
    const auto n = static_cast<std::size_t>(size);
    for (std::size_t y = n; y-- > 0;) {
        for (std::size_t x = 0; x < n; ++x) put32(out, pixels[y * n + x]);
    }
    const std::size_t mask_row = (n + 31) / 32 * 4;
    out.insert(out.end(), mask_row * n, 0);
    return out;
}

// The same pixels as a PNG file.
std::vector<std::uint8_t> png_file(const std::vector<std::uint32_t>& pixels, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in memory, straight alpha
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, nullptr)) {
        return {};
    }
    std::vector<std::uint8_t> out(bytes);
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels.data(), 0, nullptr)) {
        return {};
    }
    out.resize(bytes);
    return out;
}

// The .ico file: ICONDIR, one ICONDIRENTRY per image, then the images.
std::vector<std::uint8_t> ico_file(const std::vector<int>& sizes,
                                   const std::vector<std::vector<std::uint8_t>>& images) {
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, static_cast<unsigned>(sizes.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto dimension = static_cast<std::uint8_t>(sizes[i] == 256 ? 0 : sizes[i]);
        out.push_back(dimension);
        out.push_back(dimension);
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& bytes : images) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The web app's icon of `size` from the square image, maskable on `colour` if one is given.
int web_icon(const char* program, const std::vector<std::uint32_t>& square, int side,
             const char* output, const char* size_text, const char* colour_text) {
    const int size = std::atoi(size_text);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "%s: not an icon size: %s\n", program, size_text);
        return 2;
    }
    std::vector<std::uint32_t> pixels;
    if (colour_text) {
        char* end = nullptr;
        const unsigned long colour = std::strtoul(colour_text, &end, 16);
        if (std::string(colour_text).size() != 6 || *end != '\0') {
            std::fprintf(stderr, "%s: not a colour RRGGBB: %s\n", program, colour_text);
            return 2;
        }
        const int inner = static_cast<int>(size * maskable_share + 0.5);
        const int offset = (size - inner) / 2;
        pixels = on_background(ui::scale_straight(square, side, side, inner, inner), inner, size,
                               offset, offset, static_cast<std::uint32_t>(colour));
    } else {
        pixels = ui::scale_straight(square, side, side, size, size);
    }
    const std::vector<std::uint8_t> png = png_file(pixels, size);
    if (png.empty() || !write_file(output, png)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, output);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int first_size = mode == "ico" ? 4 : 5;
    const bool web = mode == "web";
    if (web ? argc != 5 && argc != 6 : (mode != "ico" && mode != "png") || argc <= first_size) {
        std::fprintf(stderr,
                     "usage: %s ico WINDOW_ICON OUTPUT.ico SIZE...\n"
                     "       %s png WINDOW_ICON ROOT APP_ID SIZE...\n"
                     "       %s web WINDOW_ICON OUTPUT.png SIZE [RRGGBB]\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    const ui::Bytes file = read_file(argv[2]);
    const ui::Image image = ui::decode_icon(file);
    if (image.empty()) {
        std::fprintf(stderr, "%s: cannot read an image from %s\n", argv[0], argv[2]);
        return 1;
    }
    int side = 0;
    const std::vector<std::uint32_t> square = square_pixels(image, side);
    if (web)
        return web_icon(argv[0], square, side, argv[3], argv[4], argc == 6 ? argv[5] : nullptr);

    std::vector<int> sizes;
    for (int i = first_size; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 256) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }

    std::vector<std::vector<std::uint8_t>> images;
    for (int size : sizes) {
        const std::vector<std::uint32_t> pixels =
            ui::scale_straight(square, side, side, size, size);
        const bool png = mode == "png" || size == 256;
        images.push_back(png ? png_file(pixels, size) : icon_image(pixels, size));
        if (images.back().empty()) {
            std::fprintf(stderr, "%s: cannot encode the %d-pixel image\n", argv[0], size);
            return 1;
        }
    }

    if (mode == "ico") {
        if (!write_file(argv[3], ico_file(sizes, images))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
            return 1;
        }
        return 0;
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string n = std::to_string(sizes[i]);
        const std::filesystem::path dir = std::filesystem::path(argv[3]) / (n + "x" + n) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::filesystem::path path = dir / (std::string(argv[4]) + ".png");
        if (error || !write_file(path, images[i])) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
