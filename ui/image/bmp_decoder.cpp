// BMP files: the 14-byte file header, then a device-independent bitmap.
#include <utility>

#include "byte_reader.h"
#include "dib_reader.h"
#include "image.h"

namespace ui {

namespace {
constexpr std::uint64_t kFileHeaderSize = 14;
}

Image decode_bmp(ByteSpan file, PixelStorage storage) {
    try {
        ByteReader r(file);
        r.expect("BM");
        r.skip(8);  // file size and reserved words: writers disagree on them, nothing needs them
        const std::uint32_t pixels_at = r.u32();
        if (pixels_at < kFileHeaderSize) throw ParseError("pixel offset inside the file header");
        return read_dib(file.subspan(kFileHeaderSize), pixels_at - kFileHeaderSize, DibKind::File,
                        std::move(storage));
    } catch (const ParseError&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace ui
