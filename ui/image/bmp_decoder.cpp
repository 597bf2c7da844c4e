// BMP files: the 14-byte file header, then a device-independent bitmap.
#include <memory>
#include <utility>

#include "byte_reader.h"
#include "checked_decoders.h"
#include "dib_reader.h"
#include "image.h"

namespace ui {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;

Image read_bmp(std::shared_ptr<const Bytes> file) {
    if (!file) throw ParseError(DecodeError::truncated, "no file");
    ByteReader r(*file);
    r.expect("BM");
    r.skip(8);  // file size and reserved words: writers disagree on them, nothing needs them
    const std::uint32_t pixels_at = r.u32();
    if (pixels_at < kFileHeaderSize)
        throw ParseError(DecodeError::bad_offset, "pixel offset inside the file header");
    const ByteSpan dib = ByteSpan(*file).subspan(kFileHeaderSize);
    return read_dib(dib, pixels_at - kFileHeaderSize, DibKind::File, std::move(file));
}

}  // namespace

Decoded<Image> decode_bmp_checked(std::shared_ptr<const Bytes> file) {
    return guarded([&file] { return read_bmp(std::move(file)); });
}

Decoded<Image> decode_bmp_checked(ByteSpan file) {
    return guarded(
        [file] { return read_bmp(std::make_shared<const Bytes>(file.begin(), file.end())); });
}

Image decode_bmp(std::shared_ptr<const Bytes> file) {
    return decode_bmp_checked(std::move(file)).value;
}

Image decode_bmp(ByteSpan file) {
    return decode_bmp_checked(file).value;
}

}  // namespace ui
