// Chooses the decoder for a picture property's bytes by their signature.
#include <cstring>
#include <memory>
#include <utility>

#include "decoded.h"
#include "image.h"
#include "picture_file.h"

namespace ui {

namespace {

bool starts_with(ByteSpan data, const char* prefix, std::size_t length) {
    return data.size() >= length && std::memcmp(data.data(), prefix, length) == 0;
}

Picture single_frame(Image image) {
    if (image.empty()) return {};
    std::vector<Frame> frames;
    frames.push_back({std::move(image), 0});
    return Picture(std::move(frames));
}

}  // namespace

Picture decode_picture(ByteSpan file, FileLifetime lifetime) {
    return guarded([&]() -> Picture {
               if (starts_with(file, "BM", 2)) return single_frame(decode_bmp(file));
               if (starts_with(file, "\x89PNG\r\n\x1a\n", 8)) return single_frame(decode_png(file));
               if (starts_with(file, "GIF8", 4)) return decode_gif(file, lifetime);
               return {};
           })
        .value;
}

Picture decode_picture(std::shared_ptr<const Bytes> file) {
    if (!file) return {};
    if (starts_with(*file, "BM", 2)) {
        return guarded([&file] { return single_frame(decode_bmp(std::move(file))); }).value;
    }
    if (starts_with(*file, "GIF8", 4)) return decode_gif(std::move(file));
    return decode_picture(ByteSpan(*file));
}

Picture decode_picture(const PictureFile& file) {
    // Bytes taken over are shared with the picture; built-in bytes are read where they lie.
    if (file.owner()) return decode_picture(file.owner());
    return decode_picture(file.bytes(), FileLifetime::program);
}

}  // namespace ui
