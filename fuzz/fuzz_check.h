// Invariants the fuzz targets assert on every decoded result: a violation stops the run
// as a crash, so the fuzzer reports it like a memory error.
#pragma once

#include <cstdlib>
#include <vector>

#include "ui/image/image.h"

namespace fuzz {

inline void require(bool condition) {
    if (!condition) std::abort();
}

// An image is either empty or exactly width × height pixels within the decoders' limits,
// held as colours, as indices that all lie within their palette, or as rows of 24-bit
// pixels that all lie within the file the image shares.
inline void check_image(const ui::Image& image) {
    if (image.empty()) return;
    require(image.width > 0 && image.height > 0);
    require(image.width <= 16384 && image.height <= 16384);
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.file_rows()) {
        require(image.pixels.empty() && image.indices.empty() && image.rows.file);
        const auto* begin = image.rows.file->data();
        const auto* end = begin + image.rows.file->size();
        const auto row_bytes = static_cast<std::ptrdiff_t>(image.width) * 3;
        for (int y = 0; y < image.height; ++y) {
            const std::uint8_t* row = image.rows.top + y * image.rows.stride;
            require(row >= begin && row + row_bytes <= end);
        }
        return;
    }
    if (!image.indexed()) {
        require(image.pixels.size() == count);
        return;
    }
    require(image.pixels.empty() && image.indices.size() == count);
    require(image.palette && !image.palette->empty() && image.palette->size() <= 256);
    for (const std::uint8_t index : image.indices) require(index < image.palette->size());
}

// Every frame of a picture, later frames of an animation decoded here one by one, is a
// sound image of the picture's size, reads as that many pixels, and a frame past the end
// reads as the last one.
inline void check_picture(ui::Picture&& picture) {
    if (picture.empty()) return;
    const auto count =
        static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
    std::vector<std::uint32_t> pixels(count);
    for (int i = 0; i < picture.frame_count(); ++i) {
        picture.decode_through(i);
        const ui::Image& frame = picture.frame(i);
        check_image(frame);
        require(!frame.empty());
        require(frame.width == picture.width() && frame.height == picture.height());
        require(picture.read_pixels(i, pixels));
    }
    require(&picture.frame(picture.frame_count()) == &picture.frame(picture.frame_count() - 1));
}

}  // namespace fuzz
