// Fuzzes the BMP decoder, and the picture decoder's dispatch with it.
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::ByteSpan file(data, size);
    fuzz::check_image(ui::decode_bmp(file));
    const ui::Picture picture = ui::decode_picture(file);
    for (const ui::Frame& frame : picture.frames) fuzz::check_image(frame.image);
    return 0;
}
