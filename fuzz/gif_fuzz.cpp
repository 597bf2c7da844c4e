// Fuzzes the GIF decoder: every frame covers the whole logical screen.
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::Picture picture = ui::decode_gif(ui::ByteSpan(data, size));
    for (const ui::Frame& frame : picture.frames) {
        fuzz::check_image(frame.image);
        fuzz::require(frame.image.width == picture.width());
        fuzz::require(frame.image.height == picture.height());
        fuzz::require(frame.delay_ms >= 20);
    }
    return 0;
}
