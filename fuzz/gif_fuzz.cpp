// Fuzzes the GIF decoder: every frame, decoded when first asked for, covers the whole
// logical screen, and every delay is one the animator can keep.
#include <utility>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::Picture picture = ui::decode_gif(ui::ByteSpan(data, size));
    for (int i = 0; i < picture.frame_count(); ++i) fuzz::require(picture.delay_ms(i) >= 20);
    fuzz::check_picture(std::move(picture));
    return 0;
}
