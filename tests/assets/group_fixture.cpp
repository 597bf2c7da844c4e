// Picture-group fixtures for the asset tests.
#include "group_fixture.h"

namespace fixture {

namespace {

// Builds test pictures and works out, by arithmetic alone, where a pixel's colour bytes and mask
// bit land in a packed group. Both position functions start from the same grid, so changing its
// formulas moves them together. Arguments are not range-checked: counts and sizes must be
// positive, and coordinates must lie inside the picture.
struct Grid {
    std::size_t width, height, colour_stride, mask_stride, mask_bits_at;
};

// Header sizes: tag 8, list header 28, file header 14, information header 40.
Grid grid(int count, int width, int height) {
    Grid g{};
    const auto capacity = static_cast<std::size_t>(count + 4);
    g.width = 4 * static_cast<std::size_t>(width);
    // Adding 3 before dividing rounds a part-filled grid row up: 5 pictures give capacity 9, so
    // three grid rows.
    g.height = (capacity + 3) / 4 * static_cast<std::size_t>(height);
    g.colour_stride = 4 * g.width;
    // Mask rows are padded to whole 32-bit words: 12 bits take 4 bytes, 1200 take 152.
    g.mask_stride = (g.width + 31) / 32 * 4;
    g.mask_bits_at = 8 + 28 + 54 + g.colour_stride * g.height + 54 + 8;
    return g;
}

}  // namespace

ui::Image solid_picture(int width, int height, std::uint32_t argb) {
    ui::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
    return image;
}

ui::Image numbered_picture(int width, int height, int number) {
    ui::Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto n = static_cast<std::uint32_t>(number);
            const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
            // Picture 3 at (2, 1) gives 0x6B08030B; unsigned operands keep the arithmetic and the
            // shift into the top byte well defined.
            image.pixels.push_back(((ux * 7 + n * 31) & 0xFF) << 24 | ((uy * 5 + n) & 0xFF) << 16 |
                                   ((ux + uy) & 0xFF) << 8 | ((n * 3 + ux * uy) & 0xFF));
        }
    }
    return image;
}

PixelPlace pixel_place(int count, int width, int height, int number, int x, int y) {
    const Grid g = grid(count, width, height);
    const auto column = static_cast<std::size_t>(number % 4);
    const auto grid_row = static_cast<std::size_t>(number / 4);
    // Rows are stored bottom-up, so the top line of picture 0 is the last row.
    const std::size_t row =
        g.height - 1 - (static_cast<std::size_t>(height) * grid_row + static_cast<std::size_t>(y));
    const std::size_t gx = static_cast<std::size_t>(width) * column + static_cast<std::size_t>(x);
    PixelPlace p;
    p.colour = 8 + 28 + 54 + row * g.colour_stride + 4 * gx;
    p.mask_byte = g.mask_bits_at + row * g.mask_stride + gx / 8;
    p.mask_bit = static_cast<std::uint8_t>(0x80 >> (gx % 8));
    return p;
}

std::size_t end_of_mask(int count, int width, int height) {
    const Grid g = grid(count, width, height);
    return g.mask_bits_at + g.mask_stride * g.height;
}

}  // namespace fixture
