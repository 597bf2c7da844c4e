// Fuzzes the GIF decoder: every frame, decoded when first asked for, covers the whole
// logical screen, and every delay is one the animator can keep. Decoding every frame at
// once agrees: it fails exactly where the picture is empty or a frame cannot be decoded,
// and otherwise gives the same frames.
#include <utility>

#include "fuzz_check.h"
#include "outcome.h"
#include "ui/image/checked_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::ByteSpan file(data, size);
    ui::Picture picture = ui::decode_gif(file);
    for (int i = 0; i < picture.frame_count(); ++i) fuzz::require(picture.delay_ms(i) >= 20);

    const ui::Decoded<ui::Picture> every = ui::decode_gif_checked(file);
    fuzz::require(every.ok() != every.value.empty());
    picture.decode_through(picture.frame_count() - 1);
    fuzz::require(every.ok() ==
                  (!picture.empty() && picture.decoded_frames() == picture.frame_count()));
    if (every.ok()) {
        fuzz::require(every.value.frame_count() == picture.frame_count());
        for (int i = 0; i < picture.frame_count(); ++i) {
            fuzz::require(every.value.delay_ms(i) == picture.delay_ms(i));
            fuzz::require(every.value.pixels(i) == picture.pixels(i));
        }
    }
    fuzz::check_picture(std::move(picture));
    return 0;
}

// Damage in any frame counts, also where the picture shows the frames before it.
ui::DecodeError fuzz::outcome(ui::ByteSpan input) {
    return ui::decode_gif_checked(input).error;
}
