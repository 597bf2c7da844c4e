// The stored layout of the program's picture group as a table of offsets and bytes.
#include "stored_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fixture {

namespace {

// Checks a packed group of 37 pictures of 300 × 300 against fixed bytes. The size is checked
// first, because the later offsets rely on it; then come the header fields from a table, the mask
// bits and trailing bytes, and last the unused grid cells. Expected values are written out as
// literals instead of being computed from the writer or reader, so a layout change has to be made
// here by hand.
struct Field {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    const char* name;
};

// Low byte first, whatever the host's byte order: 1200 becomes B0 04 00 00.
std::vector<std::uint8_t> le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Also true for an empty span, so callers must pass a real length for the check to mean anything.
bool all_zero(ui::ByteSpan bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

void expect_stored_layout(ui::ByteSpan group) {
    // 90 bytes up to the colour pixels, 4800 × 3300 of colour, 62 of mask headers and table, 152 ×
    // 3300 of mask bits and 22 trailing. On a mismatch this returns from the helper only; the
    // calling test goes on.
    ASSERT_EQ(group.size(), 16'341'774u);
    const std::vector<Field> fields = {
        {0, {'M', 'I', 'T', 'L'}, "group tag"},
        {4, {0x00, 0x00, 0x00, 0xFF}, "reserved word"},
        {8, {'I', 'L'}, "list magic"},
        {10, {0x01, 0x01}, "list version"},
        {12, {37, 0}, "image count"},
        {14, {41, 0}, "capacity"},
        {16, {4, 0}, "grow step"},
        {18, {0x2C, 0x01}, "picture width 300"},
        {20, {0x2C, 0x01}, "picture height 300"},
        {22, {0xFF, 0xFF, 0xFF, 0x00}, "list background"},
        {26, {0x21, 0x10}, "flags"},
        {28, std::vector<std::uint8_t>(8, 0xFF), "overlay slots"},
        {36, concat({{'B', 'M'}, le32(54), le32(0), le32(54)}), "colour file header"},
        {50,
         concat({le32(40),
                 le32(1200),
                 le32(3300),
                 {1, 0, 32, 0},
                 le32(0),
                 le32(15'840'000),
                 le32(0),
                 le32(0),
                 le32(0),
                 le32(0)}),
         "colour information header"},
        {15'840'090, concat({{'B', 'M'}, le32(62), le32(0), le32(62)}), "mask file header"},
        {15'840'104,
         concat({le32(40),
                 le32(1200),
                 le32(3300),
                 {1, 0, 1, 0},
                 le32(0),
                 le32(501'600),
                 le32(0),
                 le32(0),
                 le32(0),
                 le32(0)}),
         "mask information header"},
        {15'840'144, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, "mask colour table"},
    };
    for (const Field& f : fields) {
        const ui::ByteSpan got = group.subspan(f.offset, f.bytes.size());
        // Not fatal, so one run names every field that differs.
        EXPECT_TRUE(std::equal(got.begin(), got.end(), f.bytes.begin())) << f.name;
    }
    EXPECT_TRUE(all_zero(group.subspan(15'840'152, 501'600))) << "mask bits";
    EXPECT_TRUE(all_zero(group.subspan(16'341'752, 22))) << "trailing bytes";

    // Grid cells 37..43 (grid rows 9 and 10 after the first picture of row 9) are zero.
    constexpr std::size_t kPixels = 90, kStride = 4800;
    // Capacity 41 rounds up to 11 grid rows of four, 44 cells numbered 0 to 43, of which pictures
    // fill 0 to 36.
    for (int cell = 37; cell <= 43; ++cell) {
        const auto column = static_cast<std::size_t>(cell % 4);
        for (std::size_t y = 0; y < 300; ++y) {
            // Counts from the bottom row: cell 37 at y 0 is stored row 3299 - 2700 = 599, and cell
            // 43 at y 299 is row 0.
            const std::size_t row = 3299 - (300 * static_cast<std::size_t>(cell / 4) + y);
            if (!all_zero(group.subspan(kPixels + row * kStride + 1200 * column, 1200))) {
                ADD_FAILURE() << "grid cell " << cell << " row " << y << " is not zero";
                // Reports a cell once, not for up to 300 rows, and moves on to the next cell.
                break;
            }
        }
    }
}

}  // namespace fixture
