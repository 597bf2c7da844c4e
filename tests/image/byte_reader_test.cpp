// The bounds-checked reader, checked sizes and image limits that every parser relies on.
#include "ui/image/byte_reader.h"

#include <gtest/gtest.h>

#include "ui/image/checked_size.h"
#include "ui/image/image_limits.h"

namespace {

using ui::ByteReader;
using ui::ParseError;

// Fields come out little-endian and in order, and byte views point into the input.
TEST(ByteReader, ReadsLittleEndianFieldsInOrder) {
    const ui::Bytes data = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF,
                            0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'I',  'L',  0xAA};
    ByteReader r(data);
    EXPECT_EQ(r.u8(), 0x01);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.u32(), 0x12345678u);
    EXPECT_EQ(r.i16(), -1);
    EXPECT_EQ(r.i32(), -2);
    r.expect("IL");
    const ui::ByteSpan rest = r.bytes(1);
    EXPECT_EQ(rest.data(), data.data() + 15);
    EXPECT_EQ(r.remaining(), 0u);
}

// A read may end exactly at the end of the span; one byte more throws, whatever the width.
TEST(ByteReader, RefusesEveryReadPastTheEnd) {
    const ui::Bytes data(4, 0);
    {
        ByteReader r(data);
        EXPECT_NO_THROW(r.u32());
        EXPECT_THROW(r.u8(), ParseError);
    }
    {
        ByteReader r(data);
        r.skip(3);
        EXPECT_THROW(r.u16(), ParseError);
        EXPECT_THROW(r.u32(), ParseError);
        EXPECT_THROW(r.bytes(2), ParseError);
        EXPECT_THROW(r.skip(~std::uint64_t{0}), ParseError);
        EXPECT_NO_THROW(r.u8());
    }
    {
        ByteReader r(data);
        EXPECT_NO_THROW(r.seek(4));
        EXPECT_THROW(r.seek(5), ParseError);
        EXPECT_THROW(r.expect("x"), ParseError);
    }
}

// A tag that differs in any byte is refused.
TEST(ByteReader, RefusesAWrongTag) {
    const ui::Bytes data = {'M', 'I', 'T', 'X'};
    ByteReader r(data);
    EXPECT_THROW(r.expect("MITL"), ParseError);
}

// Products and sums that overflow 64 bits throw instead of wrapping; strides round up to words.
TEST(CheckedSize, OverflowThrowsAndStridesRoundToWords) {
    EXPECT_EQ(ui::checked_mul(1u << 31, 1u << 31), std::uint64_t{1} << 62);
    EXPECT_THROW(ui::checked_mul(std::uint64_t{1} << 32, std::uint64_t{1} << 32), ParseError);
    EXPECT_THROW(ui::checked_add(~std::uint64_t{0}, 1), ParseError);
    EXPECT_THROW(ui::bitmap_stride(~std::uint64_t{0}, 32), ParseError);
    struct Case {
        std::uint64_t width, bits, stride;
    };
    for (const Case c : {Case{1200, 32, 4800}, Case{1200, 1, 152}, Case{300, 24, 900},
                         Case{1, 1, 4}, Case{33, 1, 8}, Case{3, 24, 12}, Case{5, 4, 4}}) {
        EXPECT_EQ(ui::bitmap_stride(c.width, c.bits), c.stride) << c.width << "x" << c.bits;
    }
}

// Images up to 16384 on a side and 2^26 pixels pass; anything larger or empty is refused.
TEST(ImageLimits, AcceptsUpToTheLimitsOnly) {
    struct Case {
        std::int64_t width, height;
        bool ok;
    };
    for (const Case c :
         {Case{16384, 4096, true}, Case{8192, 8192, true}, Case{1, 1, true}, Case{16385, 1, false},
          Case{1, 16385, false}, Case{8193, 8192, false}, Case{0, 5, false}, Case{5, 0, false},
          Case{-1, 5, false}, Case{std::int64_t{1} << 40, std::int64_t{1} << 40, false}}) {
        if (c.ok) {
            EXPECT_NO_THROW(ui::check_image_size(c.width, c.height)) << c.width << "x" << c.height;
        } else {
            EXPECT_THROW(ui::check_image_size(c.width, c.height), ParseError)
                << c.width << "x" << c.height;
        }
    }
}

}  // namespace
