// Fuzzes the icon decoder.
#include "fuzz_check.h"
#include "outcome.h"
#include "ui/image/checked_decoders.h"

// Decodes the input as an icon and aborts if a non-empty image breaks its size or storage
// invariants.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::check_image(ui::decode_icon(ui::ByteSpan(data, size)));
    return 0;
}

// Takes the error from the checked decoder, since an empty image carries no reason.
ui::DecodeError fuzz::outcome(ui::ByteSpan input) {
    return ui::decode_icon_checked(input).error;
}
