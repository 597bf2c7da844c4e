// Fuzzes the BMP decoder, and the picture decoder's dispatch with it.
#include "fuzz_check.h"
#include "outcome.h"
#include "ui/image/checked_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::ByteSpan file(data, size);
    fuzz::check_image(ui::decode_bmp(file));
    fuzz::check_picture(ui::decode_picture(file));
    return 0;
}

ui::DecodeError fuzz::outcome(ui::ByteSpan input) {
    return ui::decode_bmp_checked(input).error;
}
