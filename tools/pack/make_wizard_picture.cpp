// Build-time tool: the picture beside the Windows installer's welcome and finish pages,
// drawn from the game's own art: the logo above, four of the board's pictures below, on a
// pale ground that fades towards the logo's red. A 24-bit BMP of 164 × 314 pixels, the size
// the installer's pages are laid out for.
//
//   make_wizard_picture LOGO.png PICTURE.png PICTURE.png PICTURE.png PICTURE.png OUTPUT.bmp
//
// The same files make the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/blend.h"
#include "assets/bmp24_writer.h"
#include "ui/image/image.h"
#include "ui/image/picture_scaler.h"

namespace {

constexpr int width = 164;
constexpr int height = 314;

// Where each picture goes: the logo, then the four tiles in two rows.
struct Place {
    int left, top, side;
};
constexpr Place logo_place{14, 16, 136};
constexpr int tile_side = 64;
constexpr Place tile_places[] = {
    {12, 168, tile_side}, {88, 168, tile_side}, {12, 240, tile_side}, {88, 240, tile_side}};

// The ground: white at the top, a pale tint of the logo's red at the bottom.
constexpr std::uint32_t ground_top = 0xFFFFFF;
constexpr std::uint32_t ground_bottom = 0xF9E4E8;

ui::Bytes read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return ui::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t channel(std::uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// The index of pixel (x, y) in rows of `row` pixels.
std::size_t at(int x, int y, int row) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(row) +
           static_cast<std::size_t>(x);
}

// 0x00RRGGBB pixels, rows from the top.
std::vector<std::uint32_t> ground() {
    std::vector<std::uint32_t> canvas(at(0, height, width));
    for (int y = 0; y < height; ++y) {
        const auto weight = static_cast<std::uint32_t>(255 * y / (height - 1));
        std::uint32_t colour = 0;
        for (int shift : {16, 8, 0}) {
            colour |= std::uint32_t{assets::blend_channel(weight, channel(ground_bottom, shift),
                                                          channel(ground_top, shift))}
                      << shift;
        }
        std::fill_n(canvas.begin() + static_cast<std::ptrdiff_t>(at(0, y, width)), width, colour);
    }
    return canvas;
}

// Scales the image to the place's square (an oblong one centred in it) and lays it over
// the canvas by its alpha.
void draw(std::vector<std::uint32_t>& canvas, const ui::Image& image, Place place) {
    const int longer = std::max(image.width, image.height);
    const int w = std::max(1, image.width * place.side / longer);
    const int h = std::max(1, image.height * place.side / longer);
    const std::vector<std::uint32_t> pixels =
        ui::scale_straight(ui::argb_pixels(image), image.width, image.height, w, h);
    const int left = place.left + (place.side - w) / 2;
    const int top = place.top + (place.side - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixels[at(x, y, w)];
            std::uint32_t& under = canvas[at(left + x, top + y, width)];
            std::uint32_t out = 0;
            for (int shift : {16, 8, 0}) {
                out |= std::uint32_t{assets::blend_channel(p >> 24, channel(p, shift),
                                                           channel(under, shift))}
                       << shift;
            }
            under = out;
        }
    }
}

ui::Bytes bmp_file(const std::vector<std::uint32_t>& canvas) {
    ui::Bytes file = assets::bmp24_headers(width, height);
    const std::size_t stride = assets::bmp24_stride(width);
    for (int y = height; y-- > 0;) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = canvas[at(x, y, width)];
            const std::size_t i = 3 * static_cast<std::size_t>(x);
            row[i] = static_cast<std::uint8_t>(channel(p, 0));
            row[i + 1] = static_cast<std::uint8_t>(channel(p, 8));
            row[i + 2] = static_cast<std::uint8_t>(channel(p, 16));
        }
        file.insert(file.end(), row.begin(), row.end());
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int pictures = 1 + static_cast<int>(std::size(tile_places));
    if (argc != pictures + 2) {
        std::fprintf(stderr,
                     "usage: %s LOGO.png PICTURE.png PICTURE.png PICTURE.png PICTURE.png "
                     "OUTPUT.bmp\n",
                     argv[0]);
        return 2;
    }
    std::vector<std::uint32_t> canvas = ground();
    for (int i = 0; i < pictures; ++i) {
        const ui::Image image = ui::decode_png(read_file(argv[1 + i]));
        if (image.empty()) {
            std::fprintf(stderr, "%s: cannot read a PNG image from %s\n", argv[0], argv[1 + i]);
            return 1;
        }
        draw(canvas, image, i == 0 ? logo_place : tile_places[i - 1]);
    }
    const ui::Bytes file = bmp_file(canvas);
    std::ofstream out(argv[pictures + 1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[pictures + 1]);
        return 1;
    }
    return 0;
}
