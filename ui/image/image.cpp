// The pixels of an image in one form, whatever form it is held in.
#include "image.h"

#include <algorithm>
#include <cstdlib>

#include "bgr_rows.h"

namespace ui {

namespace {

// Whether the image's storage holds exactly what its size says, so reading it stays
// within its memory.
bool consistent(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.file_rows()) {
        const Bytes* file = image.rows.file.get();
        const std::ptrdiff_t stride = image.rows.stride;
        const std::ptrdiff_t row_bytes = static_cast<std::ptrdiff_t>(image.width) * 3;
        if (!file || std::abs(stride) < row_bytes) return false;
        const std::uint8_t* lowest =
            stride > 0 ? image.rows.top : image.rows.top + stride * (image.height - 1);
        const std::ptrdiff_t at = lowest - file->data();
        const std::ptrdiff_t span = std::abs(stride) * (image.height - 1) + row_bytes;
        return at >= 0 && static_cast<std::size_t>(at + span) <= file->size();
    }
    if (image.indexed()) {
        return image.indices.size() == count && image.palette && !image.palette->empty() &&
               image.palette->size() <= 256;
    }
    return image.pixels.size() == count;
}

// Row y of a consistent image into `row`, which holds its width.
void row_to_argb(const Image& image, int y, std::uint32_t* row) {
    const auto width = static_cast<std::size_t>(image.width);
    if (image.file_rows()) {
        bgr_row_to_argb(image.rows.top + static_cast<std::ptrdiff_t>(y) * image.rows.stride, row,
                        width);
    } else if (image.indexed()) {
        // The palette only grows, so every index a frame was given stays valid; an index
        // past it would be a decoder's fault, and reads as transparent.
        const std::vector<std::uint32_t>& palette = *image.palette;
        const std::uint8_t* index = image.indices.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            row[x] = index[x] < palette.size() ? palette[index[x]] : 0u;
        }
    } else {
        const auto* from = image.pixels.data() + static_cast<std::size_t>(y) * width;
        std::copy(from, from + width, row);
    }
}

}  // namespace

bool read_argb(const Image& image, std::span<std::uint32_t> out) {
    if (!consistent(image)) return false;
    const auto width = static_cast<std::size_t>(image.width);
    if (out.size() != width * static_cast<std::size_t>(image.height)) return false;
    for (int y = 0; y < image.height; ++y) {
        row_to_argb(image, y, out.data() + static_cast<std::size_t>(y) * width);
    }
    return true;
}

bool read_argb_row(const Image& image, int y, std::span<std::uint32_t> out) {
    if (!consistent(image) || y < 0 || y >= image.height) return false;
    if (out.size() != static_cast<std::size_t>(image.width)) return false;
    row_to_argb(image, y, out.data());
    return true;
}

std::vector<std::uint32_t> argb_pixels(const Image& image) {
    if (!consistent(image)) return {};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(image.width) *
                                   static_cast<std::size_t>(image.height));
    read_argb(image, out);
    return out;
}

}  // namespace ui
