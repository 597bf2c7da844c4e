// The pixels of an image in one form, whatever form it is held in.
#include "image.h"

#include "bgr_rows.h"

namespace ui {

std::vector<std::uint32_t> argb_pixels(const Image& image) {
    if (image.empty()) return {};
    if (!image.file_rows() && !image.indexed()) return image.pixels;
    const auto width = static_cast<std::size_t>(image.width);
    std::vector<std::uint32_t> out(width * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* row = out.data() + static_cast<std::size_t>(y) * width;
        if (image.file_rows()) {
            bgr_row_to_argb(image.rows.top + static_cast<std::ptrdiff_t>(y) * image.rows.stride,
                            row, width);
        } else {
            const std::uint8_t* index = image.indices.data() + static_cast<std::size_t>(y) * width;
            for (std::size_t x = 0; x < width; ++x) row[x] = (*image.palette)[index[x]];
        }
    }
    return out;
}

}  // namespace ui
