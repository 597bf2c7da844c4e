// Chooses the decoder for a picture property's bytes by their signature.
#include <cstring>
#include <memory>
#include <utility>

#include "checked_decoders.h"
#include "decoded.h"
#include "image.h"
#include "picture_file.h"

namespace ui {

namespace {

// The size is tested first, so memcmp never reads past the end of short or empty input.
bool starts_with(ByteSpan data, const char* prefix, std::size_t length) {
    return data.size() >= length && std::memcmp(data.data(), prefix, length) == 0;
}

bool is_bmp(ByteSpan data) {
    return starts_with(data, "BM", 2);
}
bool is_png(ByteSpan data) {
    return starts_with(data, "\x89PNG\r\n\x1a\n", 8);
}
bool is_gif(ByteSpan data) {
    // Four bytes are enough to take both GIF87a and GIF89a.
    return starts_with(data, "GIF8", 4);
}

// Wraps a still image as a picture of one frame. The error and message are carried over either
// way; a failed or empty image leaves the picture without frames.
Decoded<Picture> single_frame(Decoded<Image> image) {
    Decoded<Picture> out;
    out.error = image.error;
    out.message = std::move(image.message);
    if (image.ok() && !image.value.empty()) {
        std::vector<Frame> frames;
        frames.push_back({std::move(image.value), 0});
        out.value = Picture(std::move(frames));
    }
    return out;
}

Decoded<Picture> unknown_format() {
    return detail::failed<Picture>(DecodeError::bad_signature,
                                   "the bytes begin as no BMP, PNG or GIF file");
}

// The lifetime matters to GIF alone: the BMP and PNG decoders are not given it.
Decoded<Picture> decode_checked(ByteSpan file, FileLifetime lifetime) {
    if (is_bmp(file)) return single_frame(decode_bmp_checked(file));
    if (is_png(file)) return single_frame(decode_png_checked(file));
    if (is_gif(file)) return decode_gif_first_checked(file, lifetime);
    return unknown_format();
}

// A null pointer is reported like bytes of an unknown format. Each move sits in a branch that
// returns, so the later tests still find the file in place.
Decoded<Picture> decode_checked(std::shared_ptr<const Bytes> file) {
    if (!file) return unknown_format();
    if (is_bmp(*file)) return single_frame(decode_bmp_checked(std::move(file)));
    if (is_gif(*file)) return decode_gif_first_checked(std::move(file));
    // Only PNG or unrecognised bytes get this far, and neither path uses the lifetime.
    return decode_checked(ByteSpan(*file), FileLifetime::call);
}

}  // namespace

Picture decode_picture(ByteSpan file, FileLifetime lifetime) {
    return decode_checked(file, lifetime).value;
}

Picture decode_picture(std::shared_ptr<const Bytes> file) {
    return decode_checked(std::move(file)).value;
}

Decoded<Picture> decode_picture_checked(const PictureFile& file) {
    // Bytes taken over are shared with the picture; built-in bytes are read where they lie.
    if (file.owner()) return decode_checked(file.owner());
    // An empty PictureFile has no owner either, so it comes here, matches no signature and yields
    // bad_signature.
    return decode_checked(file.bytes(), FileLifetime::program);
}

Picture decode_picture(const PictureFile& file) {
    return decode_picture_checked(file).value;
}

}  // namespace ui
