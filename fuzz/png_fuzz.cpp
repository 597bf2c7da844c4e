// Fuzzes the PNG decoder.
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::check_image(ui::decode_png(ui::ByteSpan(data, size)));
    return 0;
}
