// Fuzzes the cursor decoder: a cursor's hot spot lies inside its image.
#include "fuzz_check.h"
#include "outcome.h"
#include "ui/image/checked_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::Cursor cursor = ui::decode_cursor(ui::ByteSpan(data, size));
    fuzz::check_image(cursor.image);
    if (!cursor.empty()) {
        fuzz::require(cursor.hot_x >= 0 && cursor.hot_x < cursor.image.width);
        fuzz::require(cursor.hot_y >= 0 && cursor.hot_y < cursor.image.height);
    }
    return 0;
}

ui::DecodeError fuzz::outcome(ui::ByteSpan input) {
    return ui::decode_cursor_checked(input).error;
}
