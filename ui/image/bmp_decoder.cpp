// BMP files: the 14-byte file header, then a device-independent bitmap.
#include <memory>
#include <new>
#include <utility>

#include "byte_reader.h"
#include "dib_reader.h"
#include "image.h"

namespace ui {

namespace {
constexpr std::uint64_t kFileHeaderSize = 14;
}

Image decode_bmp(std::shared_ptr<const Bytes> file) {
    if (!file) return {};
    try {
        ByteReader r(*file);
        r.expect("BM");
        r.skip(8);  // file size and reserved words: writers disagree on them, nothing needs them
        const std::uint32_t pixels_at = r.u32();
        if (pixels_at < kFileHeaderSize) throw ParseError("pixel offset inside the file header");
        const ByteSpan dib = ByteSpan(*file).subspan(kFileHeaderSize);
        return read_dib(dib, pixels_at - kFileHeaderSize, DibKind::File, std::move(file));
    } catch (const ParseError&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

Image decode_bmp(ByteSpan file) {
    try {
        return decode_bmp(std::make_shared<const Bytes>(file.begin(), file.end()));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace ui
