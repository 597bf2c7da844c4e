// The group is parsed and validated once per call; after that every row is composited
// straight from the group's bytes into the file's bytes without further checks.
#include "render_picture.h"

#include <cstring>
#include <new>

#include "blend.h"
#include "bmp24_writer.h"
#include "picture_group.h"

namespace assets {

namespace {

// Whether any of count (at least 1) bits from first_bit, most significant bit first, is set.
// Reads whole 64-bit words where it can: the rows of the stored group are checked this way
// for every render.
bool any_bit_set(const std::uint8_t* bits, std::size_t first_bit, std::size_t count) {
    const std::size_t first = first_bit / 8;
    const std::size_t last = (first_bit + count - 1) / 8;
    const auto head = static_cast<std::uint8_t>(0xFFu >> (first_bit % 8));
    const auto tail = static_cast<std::uint8_t>(0xFFu << (7 - (first_bit + count - 1) % 8));
    if (first == last) return (bits[first] & head & tail) != 0;
    std::uint64_t any = (bits[first] & head) | (bits[last] & tail);
    std::size_t i = first + 1;
    for (; i + 8 <= last; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bits + i, 8);
        any |= word;
    }
    for (; i < last; ++i) any |= bits[i];
    return any != 0;
}

}  // namespace

ui::Bytes render_picture(ui::ByteSpan group, std::int32_t number, std::uint32_t background) {
    const std::optional<PictureGroup> g = read_picture_group(group);
    if (!g || number < 0 || number >= g->count) return {};

    try {
        ui::Bytes file = bmp24_headers(g->width, g->height);
        if (file.empty()) return {};
        const Background bg = Background::from_bbggrr(background);
        const std::size_t width = g->width;
        const std::size_t stride = bmp24_stride(width);
        // The file stores rows bottom-up, so the picture is composited from its last row.
        // Each row is appended (zeroed, padding included, while it is in the nearest cache)
        // and composited into at once, rather than zeroing the whole file first.
        for (int y = g->height - 1; y >= 0; --y) {
            const std::size_t at = file.size();
            file.resize(at + stride);  // within the reserved room: the data stays put
            std::uint8_t* out = file.data() + at;
            const std::uint8_t* colour = g->colour_row(number, y).data();
            if (g->mask) {
                const MaskRow mask = g->mask_row(number, y);
                if (any_bit_set(mask.bytes.data(), mask.first_bit, width)) {
                    blend_row_masked(colour, mask.bytes.data(), mask.first_bit, out, width, bg);
                    continue;
                }
            }
            blend_row(colour, out, width, bg);
        }
        return file;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace assets
