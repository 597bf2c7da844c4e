// PNG decoding from memory into straight-alpha 0xAARRGGBB pixels, and damaged files.
#include <gtest/gtest.h>

#include <functional>

#include "png_fixture.h"
#include "ui/image/checked_decoders.h"
#include "ui/image/image.h"

namespace {

using ui::DecodeError;

void put_be32(ui::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

std::uint32_t get_be32(const ui::Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Every pixel comes back exactly, alpha straight, rows top-down.
TEST(DecodePng, RoundTripsStraightAlphaExactly) {
    const ui::Image source = fixture::pattern_image(7, 5);
    const ui::Image image = ui::decode_png(fixture::encode_png(source));
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
    EXPECT_EQ(image.pixels, source.pixels);
}

// A file cut short before its image data is complete gives an empty image: truncated
// within the signature, and in libpng's words after it; as in libpng, a missing or
// partial end chunk after complete image data is not needed.
TEST(DecodePng, EveryTruncationOfTheImageDataIsEmpty) {
    const ui::Image source = fixture::pattern_image(7, 5);
    const ui::Bytes file = fixture::encode_png(source);
    const std::size_t end_chunk = fixture::find_chunk(file, "IEND");
    ASSERT_EQ(end_chunk, file.size() - 12);
    for (std::size_t n = 0; n < file.size(); ++n) {
        const ui::Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        if (n < end_chunk) {
            const ui::Decoded<ui::Image> image = ui::decode_png_checked(cut);
            EXPECT_TRUE(image.value.empty()) << "cut to " << n;
            EXPECT_EQ(image.error, n < 8 ? DecodeError::truncated : DecodeError::damaged_png)
                << "cut to " << n;
            if (n >= 8) {
                EXPECT_NE(image.message.find("read beyond end of data"), std::string::npos)
                    << "cut to " << n << ": " << image.message;
            }
        } else {
            EXPECT_EQ(ui::decode_png(cut).pixels, source.pixels) << "cut to " << n;
        }
    }
}

// Damaged signature, header fields, checksums or compressed data give an empty image and
// the error that names the fault, with libpng's own words for what libpng refuses;
// oversized headers are refused before any pixel memory is allocated.
TEST(DecodePng, DamagedFilesAreEmpty) {
    const ui::Bytes valid = fixture::encode_png(fixture::pattern_image(7, 5));
    const std::size_t ihdr = fixture::find_chunk(valid, "IHDR");
    const std::size_t idat = fixture::find_chunk(valid, "IDAT");
    ASSERT_EQ(ihdr, 8u);
    ASSERT_GT(idat, ihdr);
    // IHDR data: width at +8, height at +12, bit depth at +16, colour type at +17.
    const auto patched_header = [ihdr](std::function<void(ui::Bytes&)> edit) {
        return [ihdr, edit](ui::Bytes& b) {
            edit(b);
            fixture::fix_chunk_crc(b, ihdr);
        };
    };
    struct Case {
        const char* name;
        DecodeError expected;
        const char* libpng_says;  // part of libpng's message, for damaged_png only
        std::function<void(ui::Bytes&)> damage;
    };
    const std::vector<Case> cases = {
        {"signature", DecodeError::bad_signature, "", [](ui::Bytes& b) { b[1] = 'Q'; }},
        {"width 0", DecodeError::damaged_png, "Invalid IHDR data",
         patched_header([](ui::Bytes& b) { put_be32(b, 16, 0); })},
        {"width over 16384", DecodeError::too_large, "",
         patched_header([](ui::Bytes& b) { put_be32(b, 16, 16385); })},
        {"2^28 pixels", DecodeError::too_large, "", patched_header([](ui::Bytes& b) {
             put_be32(b, 16, 16384);
             put_be32(b, 20, 16384);
         })},
        {"bit depth 3", DecodeError::damaged_png, "Invalid IHDR data",
         patched_header([](ui::Bytes& b) { b[24] = 3; })},
        {"colour type 5", DecodeError::damaged_png, "Invalid IHDR data",
         patched_header([](ui::Bytes& b) { b[25] = 5; })},
        {"header checksum", DecodeError::damaged_png, "IHDR: CRC error",
         [](ui::Bytes& b) { b[29] ^= 0x01; }},
        {"data checksum", DecodeError::damaged_png, "IDAT: CRC error",
         [idat](ui::Bytes& b) { b[idat + 8 + get_be32(b, idat)] ^= 0x01; }},
        {"compressed data", DecodeError::damaged_png, "IDAT",
         [idat](ui::Bytes& b) {
             b[idat + 8] ^= 0xFF;
             b[idat + 9] ^= 0xFF;
             fixture::fix_chunk_crc(b, idat);
         }},
    };
    for (const Case& c : cases) {
        ui::Bytes file = valid;
        c.damage(file);
        const ui::Decoded<ui::Image> image = ui::decode_png_checked(file);
        EXPECT_TRUE(image.value.empty()) << c.name;
        EXPECT_EQ(image.error, c.expected) << c.name << ": " << image.message;
        if (c.expected == DecodeError::damaged_png) {
            EXPECT_NE(image.message.find(c.libpng_says), std::string::npos)
                << c.name << ": " << image.message;
        }
    }
}

}  // namespace
