// BMP and icon-bitmap builders for the decoder tests.
#include "bmp_fixture.h"

namespace fixture {

namespace {

// A header of 52 bytes is the 40 basic ones plus three masks, so from that size on they lie inside
// it. make_dib and default_pixel_offset both ask here, which keeps the bytes and the offset in
// step.
bool masks_after_header(const BmpLayout& layout) {
    return layout.compression == 3 && layout.header_size < 52;
}

}  // namespace

// Writes the fields as given, without checking them, so a test can describe a damaged bitmap. The
// basic fields take 40 bytes even if header_size is smaller.
ui::Bytes make_dib(const BmpLayout& layout) {
    ui::Bytes out;
    put32(out, layout.header_size);
    put32(out, static_cast<std::uint32_t>(layout.width));
    // A negative height keeps its two's complement bits: -2 is stored as 0xFFFFFFFE.
    put32(out, static_cast<std::uint32_t>(layout.height));
    put16(out, layout.planes);
    put16(out, layout.bits);
    put32(out, layout.compression);
    put32(out, static_cast<std::uint32_t>(layout.pixels.size()));
    put32(out, 2835);  // resolutions: any value is allowed
    put32(out, 2835);
    put32(out, layout.colours_used);
    put32(out, 0);
    // Later header versions: the masks, then zeros up to the declared size.
    for (std::size_t i = 0; out.size() < layout.header_size; ++i) {
        // The size is tested before each write, so a 52-byte header gets three masks and a
        // 108-byte one gets four and 52 zeros.
        if (i < 4) {
            put32(out, layout.masks[i]);
        } else {
            out.push_back(0);
        }
    }
    if (masks_after_header(layout)) {
        for (int i = 0; i < 3; ++i) put32(out, layout.masks[static_cast<std::size_t>(i)]);
    }
    for (std::uint32_t c : layout.palette) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(0);
    }
    out.insert(out.end(), layout.pixels.begin(), layout.pixels.end());
    return out;
}

// Must add up the same parts as make_dib: 54 for a plain 24-bit file, 1078 with 256 colours.
std::uint32_t default_pixel_offset(const BmpLayout& layout) {
    return 14 + layout.header_size + (masks_after_header(layout) ? 12 : 0) +
           4 * static_cast<std::uint32_t>(layout.palette.size());
}

ui::Bytes make_bmp(const BmpLayout& layout) {
    const ui::Bytes dib = make_dib(layout);
    const std::uint32_t natural = default_pixel_offset(layout);
    // An explicit offset changes only the stored number and moves no bytes.
    const std::uint32_t offset = layout.pixel_offset.value_or(natural);
    ui::Bytes out;
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    put32(out, 0);
    put32(out, offset);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

ui::Bytes pack_rows(const std::vector<std::vector<std::uint32_t>>& rows, unsigned bits,
                    bool top_down) {
    ui::Bytes out;
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = rows[top_down ? i : n - 1 - i];
        // Rounds up to whole 32-bit words: three 24-bit pixels are 72 bits, so 12 bytes.
        ui::Bytes packed((row.size() * bits + 31) / 32 * 4, 0);
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (bits < 8) {
                // The leftmost pixel takes the high bits: at 4 bits, 0, 1, 2 gives 0x01, 0x20. A
                // value wider than its depth would spill into its neighbour.
                const std::size_t bit = x * bits;
                packed[bit / 8] =
                    static_cast<std::uint8_t>(packed[bit / 8] | (row[x] << (8 - bits - bit % 8)));
            } else {
                for (unsigned b = 0; b < bits / 8; ++b)
                    packed[x * bits / 8 + b] = static_cast<std::uint8_t>(row[x] >> (8 * b));
            }
        }
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

}  // namespace fixture
