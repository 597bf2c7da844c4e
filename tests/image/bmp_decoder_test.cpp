// BMP files of every supported depth and header version, and damaged ones.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "bmp_fixture.h"
#include "ui/image/checked_decoders.h"
#include "ui/image/image.h"

namespace {

using fixture::BmpLayout;
using fixture::make_bmp;
using fixture::pack_rows;
using ui::DecodeError;

// The top byte is zero, so one value serves both as a palette entry and as a raw 24- or 32-bit
// pixel. In a 32-bit file it also means an alpha byte of 0.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080;

// The 3 × 2 picture every valid case draws: red, green, blue over white, black, grey.
const std::vector<std::uint32_t> kOpaque = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                            0xFFFFFFFF, 0xFF000000, 0xFF808080};

// Draws the picture with indices 0 to 5 into a six-colour table. The depth has to be 4 or 8: at 1
// bit the resize below would cut the table to two colours and the indices would no longer fit.
BmpLayout palette_bmp(std::uint16_t bits) {
    BmpLayout s;
    s.width = 3;
    s.height = 2;
    s.bits = bits;
    s.palette = {kRed, kGreen, kBlue, kWhite, kBlack, kGrey};
    // The table gets its full length, 16 entries at 4 bits and 256 at 8, padded with black.
    // colours_used stays 0, so the decoder has to derive that length from the depth.
    s.palette.resize(std::size_t{1} << bits, 0);
    s.pixels = pack_rows({{0, 1, 2}, {3, 4, 5}}, bits);
    return s;
}

// Takes the raw pixel values top row first and stores them bottom row first, to match the positive
// height. Callers that need another row order pass no rows and set height and pixels themselves.
BmpLayout truecolour_bmp(std::uint16_t bits, std::vector<std::vector<std::uint32_t>> rows) {
    BmpLayout s;
    s.width = 3;
    s.height = 2;
    s.bits = bits;
    s.pixels = pack_rows(rows, bits);
    return s;
}

// One layout and the pixels it must decode to, as 0xAARRGGBB from the top row down, whatever order
// the file stores its rows in.
struct ValidCase {
    std::string name;
    BmpLayout layout;
    std::vector<std::uint32_t> expected;
};

// Three tests share this list, so a new entry is decoded, cut at every length and, at 24 bits,
// also read in place. The pixel rows must therefore end exactly at the end of the file: with spare
// bytes behind them, the shortest cuts would still decode and the truncation test would fail.
std::vector<ValidCase> valid_cases() {
    std::vector<ValidCase> cases;
    cases.push_back({"24-bit bottom-up",
                     truecolour_bmp(24, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}}),
                     kOpaque});
    {
        // The helper packs bottom-up only, so it gets no rows here; the negative height and the
        // top-down rows have to be set together, or the picture comes out upside down.
        BmpLayout s = truecolour_bmp(24, {});
        s.height = -2;
        s.pixels = pack_rows({{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}}, 24, true);
        cases.push_back({"24-bit top-down", s, kOpaque});
    }
    // The colour constants leave the fourth byte 0 in each pixel, and the decoder must then take
    // the byte as unused instead of returning an invisible picture.
    cases.push_back({"32-bit with alpha bytes all zero is opaque",
                     truecolour_bmp(32, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}}),
                     kOpaque});
    // One non-zero fourth byte is enough to make the bytes count as alpha, so the zeros here stay
    // transparent. Colours are not multiplied by alpha: 0x80FF0000 keeps red at 0xFF, not 0x80.
    cases.push_back(
        {"32-bit keeps straight alpha",
         truecolour_bmp(32, {{0x80FF0000, 0x0000FF00, 0xFF0000FF}, {0x01FFFFFF, 0, 0x7F808080}}),
         {0x80FF0000, 0x0000FF00, 0xFF0000FF, 0x01FFFFFF, 0, 0x7F808080}});
    {
        // Byte order alpha-less X, B, G, R inside each little-endian word.
        BmpLayout s = truecolour_bmp(
            32, {{0xFF000000, 0x00FF0000, 0x0000FF00}, {0xFFFFFF00, 0x00000000, 0x80808000}});
        // With a 40-byte header, make_dib writes the first three masks behind it; the zero alpha
        // mask is not stored. The word 0xFF000000 has all its bits under the red mask, so it must
        // decode to opaque red, 0xFFFF0000.
        s.compression = 3;
        s.masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0};
        cases.push_back({"32-bit bit fields after the header", s, kOpaque});
    }
    {
        BmpLayout s = truecolour_bmp(
            32, {{0x40FF0000, 0xFF00FF00, 0x000000FF}, {0xFFFFFFFF, 0xFF000000, 0xFF808080}});
        // A 124-byte header holds the masks itself, so nothing is inserted after it and the pixels
        // start at 14 + 124 = 138. The alpha mask makes the third pixel, 0x000000FF, a fully
        // transparent blue.
        s.header_size = 124;
        s.compression = 3;
        s.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        cases.push_back({"32-bit version 5 header with alpha mask",
                         s,
                         {0x40FF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080}});
    }
    {
        BmpLayout s = truecolour_bmp(32, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}});
        // The header has room for masks, but they are written as zeros and compression stays 0.
        // The decoder must ignore them and use the usual blue, green, red byte order.
        s.header_size = 108;
        cases.push_back({"32-bit version 4 header without bit fields", s, kOpaque});
    }
    // Five-bit channels are widened to eight: 31 becomes 255, and 0x4210, which is 16 in each
    // channel, becomes 132 or 0x84.
    cases.push_back({"16-bit 5-5-5",
                     truecolour_bmp(16, {{0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0x0000, 0x4210}}),
                     {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF848484}});
    {
        // Green has six bits here, so 0x8410 is red 16, green 32, blue 16. Green 32 of 63 widens
        // to 130 (0x82) while 16 of 31 gives 132 (0x84), which shows whether each channel is
        // scaled by its own width.
        BmpLayout s = truecolour_bmp(16, {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0000, 0x8410}});
        s.compression = 3;
        s.masks = {0xF800, 0x07E0, 0x001F, 0};
        cases.push_back({"16-bit 5-6-5 bit fields",
                         s,
                         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF848284}});
    }
    cases.push_back({"8-bit palette", palette_bmp(8), kOpaque});
    cases.push_back({"4-bit palette", palette_bmp(4), kOpaque});
    {
        // Six stored entries put the pixels at 14 + 40 + 24 = 78. A decoder assuming 256 entries
        // would look for them at 1078, so palette and colours_used must change together.
        BmpLayout s = palette_bmp(8);
        s.palette.resize(6);
        s.colours_used = 6;
        cases.push_back({"8-bit with a short colour table", s, kOpaque});
    }
    {
        // Indices 2 to 5 have no entry in the two-colour table. They must give opaque black
        // without reading the pixel bytes that follow the table as colours.
        BmpLayout s = palette_bmp(8);
        s.palette = {kRed, kGreen};
        s.colours_used = 2;
        cases.push_back({"index past the colour table is black",
                         s,
                         {0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}});
    }
    {
        // Built by hand because palette_bmp needs six colours. The leftmost pixel takes the
        // highest bit: 1, 0, 1 packs to 0xA0 and 0, 1, 1 to 0x60.
        BmpLayout s;
        s.width = 3;
        s.height = 2;
        s.bits = 1;
        s.palette = {kBlack, kWhite};
        s.pixels = pack_rows({{1, 0, 1}, {0, 1, 1}}, 1);
        cases.push_back(
            {"1-bit", s, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}});
    }
    {
        // The gap is put in front of the rows inside pixels, which default_pixel_offset does not
        // count, so the offset is raised by the same 10 bytes, from 54 to 64. Ignoring the stored
        // offset would show 0xEE bytes as colours.
        BmpLayout s = truecolour_bmp(24, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}});
        ui::Bytes gap(10, 0xEE);
        s.pixels.insert(s.pixels.begin(), gap.begin(), gap.end());
        s.pixel_offset = fixture::default_pixel_offset(s) + 10;
        cases.push_back({"pixel offset past a gap", s, kOpaque});
    }
    return cases;
}

// Every supported depth, header version and row order decodes to the same picture.
TEST(DecodeBmp, DecodesEverySupportedVariant) {
    for (const ValidCase& c : valid_cases()) {
        // Comparing through argb_pixels keeps the check independent of how the image holds its
        // pixels, in its own buffer or as rows in the file.
        const ui::Image image = ui::decode_bmp(make_bmp(c.layout));
        EXPECT_EQ(image.width, 3) << c.name;
        EXPECT_EQ(image.height, 2) << c.name;
        EXPECT_EQ(ui::argb_pixels(image), c.expected) << c.name;
    }
}

// A shared 24-bit file is read where it lies, in either row order: the image keeps the
// file alive and reads the same pixels as a decode of a copy would.
TEST(DecodeBmp, SharedTwentyFourBitFileIsReadInPlace) {
    for (const ValidCase& c : valid_cases()) {
        if (c.layout.bits != 24) continue;
        auto file = std::make_shared<const ui::Bytes>(make_bmp(c.layout));
        // The pointers are taken before the move empties the shared pointer. They stay valid
        // afterwards only because the image holds on to the same buffer.
        const std::uint8_t* begin = file->data();
        const std::uint8_t* end = begin + file->size();
        const ui::Image image = ui::decode_bmp(std::move(file));
        ASSERT_TRUE(image.file_rows()) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
        EXPECT_GE(image.rows.top, begin) << c.name;
        // A row needs 3 pixels × 3 bytes = 9 bytes; its 3 bytes of padding are not counted.
        EXPECT_LE(image.rows.top + 9, end) << c.name;
        EXPECT_EQ(ui::argb_pixels(image), c.expected) << c.name;
    }
}

// A file cut short anywhere, headers or pixels, gives an empty image: truncated, or,
// cut between its headers and where they put the pixels, an offset past the end.
TEST(DecodeBmp, EveryTruncationIsEmpty) {
    for (const ValidCase& c : valid_cases()) {
        const ui::Bytes file = make_bmp(c.layout);
        // The two offsets differ only in the gap case, 54 and 64: cuts of 54 to 63 bytes expect
        // bad_offset, and a cut of exactly 64 is already truncated. Elsewhere the range is empty
        // and each cut expects truncated.
        const std::size_t headers_end = fixture::default_pixel_offset(c.layout);
        const std::size_t pixels_at = c.layout.pixel_offset.value_or(headers_end);
        // The full length is left out because the whole file is valid.
        for (std::size_t n = 0; n < file.size(); ++n) {
            const ui::Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            const ui::Decoded<ui::Image> image = ui::decode_bmp_checked(cut);
            EXPECT_TRUE(image.value.empty()) << c.name << " cut to " << n;
            EXPECT_EQ(image.error, n >= headers_end && n < pixels_at ? DecodeError::bad_offset
                                                                     : DecodeError::truncated)
                << c.name << " cut to " << n;
        }
    }
}

// Overwrites four bytes in place, low byte first, whereas the fixture's function of the same name
// appends. The field must lie wholly inside the buffer.
void put32(ui::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put16(ui::Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Offsets of the fields patched below.
constexpr std::size_t kMagic = 0, kPixelOffset = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22,
                      kPlanes = 26, kBits = 28, kCompression = 30, kColoursUsed = 46;

// Each damaged field of an otherwise valid 8-bit file gives an empty image and the error
// that names the fault.
TEST(DecodeBmp, DamagedFieldsAreEmpty) {
    // The intact file has its pixels at 14 + 40 + 1024 = 1078 and is 1086 bytes long; the damage
    // below is chosen against these numbers.
    const ui::Bytes valid = make_bmp(palette_bmp(8));
    // If the undamaged file failed, the errors below would say nothing about the patched fields.
    ASSERT_TRUE(ui::decode_bmp_checked(valid).ok());
    struct Case {
        const char* name;
        DecodeError expected;
        std::function<void(ui::Bytes&)> damage;
    };
    // Offset 60 lies between the headers' end at 54 and the table's end at 1078. An offset equal
    // to the file size is accepted as a place but leaves no rows, hence truncated, while one
    // beyond it is bad_offset. Width 5 is the smallest that fails for lack of data: width 4 still
    // fits the 4-byte rows, but 5 needs 8 bytes a row, 16 in all, and only 8 are there.
    const std::vector<Case> cases = {
        {"magic", DecodeError::bad_signature, [](ui::Bytes& b) { b[kMagic + 1] = 'N'; }},
        {"pixel offset 0", DecodeError::bad_offset,
         [](ui::Bytes& b) { put32(b, kPixelOffset, 0); }},
        {"pixel offset inside the file header", DecodeError::bad_offset,
         [](ui::Bytes& b) { put32(b, kPixelOffset, 13); }},
        {"pixel offset inside the colour table", DecodeError::bad_offset,
         [](ui::Bytes& b) { put32(b, kPixelOffset, 60); }},
        {"pixel offset at the end", DecodeError::truncated,
         [&](ui::Bytes& b) { put32(b, kPixelOffset, static_cast<std::uint32_t>(b.size())); }},
        {"pixel offset 2^32 - 1", DecodeError::bad_offset,
         [](ui::Bytes& b) { put32(b, kPixelOffset, 0xFFFFFFFF); }},
        {"core header", DecodeError::unsupported_header,
         [](ui::Bytes& b) { put32(b, kHeaderSize, 12); }},
        {"header size 39", DecodeError::unsupported_header,
         [](ui::Bytes& b) { put32(b, kHeaderSize, 39); }},
        {"header larger than the file", DecodeError::truncated,
         [](ui::Bytes& b) { put32(b, kHeaderSize, 0xFFFFFFF0); }},
        {"width 0", DecodeError::empty_image, [](ui::Bytes& b) { put32(b, kWidth, 0); }},
        {"negative width", DecodeError::empty_image,
         [](ui::Bytes& b) { put32(b, kWidth, static_cast<std::uint32_t>(-3)); }},
        {"height 0", DecodeError::empty_image, [](ui::Bytes& b) { put32(b, kHeight, 0); }},
        {"height INT_MIN", DecodeError::too_large,
         [](ui::Bytes& b) { put32(b, kHeight, 0x80000000); }},
        {"width over 16384", DecodeError::too_large, [](ui::Bytes& b) { put32(b, kWidth, 16385); }},
        {"2^28 pixels", DecodeError::too_large,
         [](ui::Bytes& b) {
             // Both sides are patched because the product is what counts: 2^14 × 2^14 = 2^28.
             put32(b, kWidth, 16384);
             put32(b, kHeight, 16384);
         }},
        {"width 2^31 - 1", DecodeError::too_large,
         [](ui::Bytes& b) { put32(b, kWidth, 0x7FFFFFFF); }},
        {"wider than the pixel data", DecodeError::truncated,
         [](ui::Bytes& b) { put32(b, kWidth, 5); }},
        {"taller than the pixel data", DecodeError::truncated,
         [](ui::Bytes& b) { put32(b, kHeight, 3); }},
        {"two planes", DecodeError::bad_header_field, [](ui::Bytes& b) { put16(b, kPlanes, 2); }},
        {"7 bits", DecodeError::unsupported_bit_depth, [](ui::Bytes& b) { put16(b, kBits, 7); }},
        {"0 bits", DecodeError::unsupported_bit_depth, [](ui::Bytes& b) { put16(b, kBits, 0); }},
        {"64 bits", DecodeError::unsupported_bit_depth, [](ui::Bytes& b) { put16(b, kBits, 64); }},
        {"run-length compression", DecodeError::unsupported_compression,
         [](ui::Bytes& b) { put32(b, kCompression, 1); }},
        {"bit fields at 8 bits", DecodeError::unsupported_compression,
         [](ui::Bytes& b) { put32(b, kCompression, 3); }},
        {"JPEG compression", DecodeError::unsupported_compression,
         [](ui::Bytes& b) { put32(b, kCompression, 4); }},
        {"257 colours at 8 bits", DecodeError::bad_colour_table,
         [](ui::Bytes& b) { put32(b, kColoursUsed, 257); }},
        {"2^32 - 1 colours", DecodeError::bad_colour_table,
         [](ui::Bytes& b) { put32(b, kColoursUsed, 0xFFFFFFFF); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from adding up, so the error can only come
        // from this one.
        ui::Bytes file = valid;
        c.damage(file);
        const ui::Decoded<ui::Image> image = ui::decode_bmp_checked(file);
        EXPECT_TRUE(image.value.empty()) << c.name;
        EXPECT_EQ(image.error, c.expected) << c.name << ": " << image.message;
    }
}

// Bit fields on a 24-bit file and an unknown compression on a 32-bit file are refused.
TEST(DecodeBmp, BitFieldsOnlyAtSixteenAndThirtyTwoBits) {
    // make_dib adds 12 bytes of masks for compression 3 at this depth too, and the default offset
    // counts them, so the file's layout stays consistent and the depth is what rules the
    // compression out.
    BmpLayout s = truecolour_bmp(24, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}});
    s.compression = 3;
    EXPECT_EQ(ui::decode_bmp_checked(make_bmp(s)).error, DecodeError::unsupported_compression);
    BmpLayout t = truecolour_bmp(32, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}});
    t.compression = 6;
    EXPECT_EQ(ui::decode_bmp_checked(make_bmp(t)).error, DecodeError::unsupported_compression);
}

}  // namespace
