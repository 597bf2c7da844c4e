// Icon and cursor builders for the decoder tests.
#include "icon_fixture.h"

#include "bmp_fixture.h"

namespace fixture {

// Writes the 6-byte header, one 16-byte directory record per entry, then the entries' data. The
// declared width and height come from the entry's fields and are not checked against its data, so
// tests can make them disagree.
ui::Bytes make_icon_file(std::uint16_t type, const std::vector<IconEntry>& entries) {
    ui::Bytes out;
    put16(out, 0);
    put16(out, type);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    // Data begins right after the directory: with two entries at 6 + 32 = 38, and if the first
    // holds 100 bytes the second starts at 138.
    auto offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const IconEntry& e : entries) {
        out.push_back(e.width);
        out.push_back(e.height);
        out.push_back(0);
        out.push_back(0);
        put16(out, e.field_a);
        put16(out, e.field_b);
        put32(out, static_cast<std::uint32_t>(e.data.size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(e.data.size());
    }
    // Must keep the directory's order, as the offsets were summed in it.
    for (const IconEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

ui::Bytes icon_dib_32(const ui::Image& image, const std::vector<std::vector<int>>& and_rows,
                      bool with_mask) {
    std::vector<std::vector<std::uint32_t>> rows;
    for (int y = 0; y < image.height; ++y) {
        std::vector<std::uint32_t> row;
        for (int x = 0; x < image.width; ++x) row.push_back(image.at(x, y));
        rows.push_back(row);
    }
    BmpLayout layout;
    layout.width = image.width;
    // An icon bitmap's header height counts the colour rows and the mask rows together, so a 2-row
    // image declares 4. It stays doubled even when the mask is left out.
    layout.height = 2 * image.height;
    layout.bits = 32;
    layout.pixels = pack_rows(rows, 32);
    if (with_mask) {
        std::vector<std::vector<std::uint32_t>> mask(
            static_cast<std::size_t>(image.height),
            std::vector<std::uint32_t>(static_cast<std::size_t>(image.width), 0));
        // Rows and columns not given stay 0, so {{1}} marks just the top-left pixel; and_rows must
        // not exceed the image's size.
        for (std::size_t y = 0; y < and_rows.size(); ++y)
            for (std::size_t x = 0; x < and_rows[y].size(); ++x)
                mask[y][x] = static_cast<std::uint32_t>(and_rows[y][x]);
        const ui::Bytes bits = pack_rows(mask, 1);
        layout.pixels.insert(layout.pixels.end(), bits.begin(), bits.end());
    }
    return make_dib(layout);
}

}  // namespace fixture
