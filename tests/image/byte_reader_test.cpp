// The bounds-checked reader, checked sizes and image limits that every parser relies on,
// and the errors they raise.
#include "ui/image/byte_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/image/checked_size.h"
#include "ui/image/image_limits.h"

namespace {

using ui::ByteReader;
using ui::DecodeError;
using ui::ParseError;

// The kind of ParseError that calling f raises; none when it raises nothing.
template <class F>
DecodeError raised(F f) {
    try {
        f();
    } catch (const ParseError& e) {
        return e.kind();
    }
    return DecodeError::none;
}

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

// A read may end exactly at the end of the span; one byte more is truncated, whatever the
// width; a seek past the end is an offset past it.
TEST(ByteReader, RefusesEveryReadPastTheEnd) {
    const ui::Bytes data(4, 0);
    {
        ByteReader r(data);
        EXPECT_NO_THROW(r.u32());
        EXPECT_EQ(raised([&] { r.u8(); }), DecodeError::truncated);
    }
    {
        ByteReader r(data);
        r.skip(3);
        EXPECT_EQ(raised([&] { r.u16(); }), DecodeError::truncated);
        EXPECT_EQ(raised([&] { r.u32(); }), DecodeError::truncated);
        EXPECT_EQ(raised([&] { r.bytes(2); }), DecodeError::truncated);
        EXPECT_EQ(raised([&] { r.skip(~std::uint64_t{0}); }), DecodeError::truncated);
        EXPECT_NO_THROW(r.u8());
    }
    {
        ByteReader r(data);
        EXPECT_NO_THROW(r.seek(4));
        EXPECT_EQ(raised([&] { r.seek(5); }), DecodeError::bad_offset);
        EXPECT_EQ(raised([&] { r.expect("x"); }), DecodeError::truncated);
    }
}

// A tag that differs in any byte is a bad signature, and the message names the tag.
TEST(ByteReader, RefusesAWrongTag) {
    const ui::Bytes data = {'M', 'I', 'T', 'X'};
    ByteReader r(data);
    try {
        r.expect("MITL");
        ADD_FAILURE() << "a wrong tag was accepted";
    } catch (const ParseError& e) {
        EXPECT_EQ(e.kind(), DecodeError::bad_signature);
        EXPECT_NE(std::string(e.what()).find("\"MITL\""), std::string::npos) << e.what();
    }
}

// Products and sums that overflow 64 bits are too large instead of wrapping; strides round
// up to words.
TEST(CheckedSize, OverflowThrowsAndStridesRoundToWords) {
    EXPECT_EQ(ui::checked_mul(1u << 31, 1u << 31), std::uint64_t{1} << 62);
    EXPECT_EQ(raised([] { ui::checked_mul(std::uint64_t{1} << 32, std::uint64_t{1} << 32); }),
              DecodeError::too_large);
    EXPECT_EQ(raised([] { ui::checked_add(~std::uint64_t{0}, 1); }), DecodeError::too_large);
    EXPECT_EQ(raised([] { ui::bitmap_stride(~std::uint64_t{0}, 32); }), DecodeError::too_large);
    struct Case {
        std::uint64_t width, bits, stride;
    };
    for (const Case c : {Case{1200, 32, 4800}, Case{1200, 1, 152}, Case{300, 24, 900},
                         Case{1, 1, 4}, Case{33, 1, 8}, Case{3, 24, 12}, Case{5, 4, 4}}) {
        EXPECT_EQ(ui::bitmap_stride(c.width, c.bits), c.stride) << c.width << "x" << c.bits;
    }
}

// Images up to 16384 on a side and 2^26 pixels pass; anything larger is too large, and a
// side of zero or less empty.
TEST(ImageLimits, AcceptsUpToTheLimitsOnly) {
    struct Case {
        std::int64_t width, height;
        DecodeError expected;
    };
    constexpr DecodeError ok = DecodeError::none, large = DecodeError::too_large,
                          empty = DecodeError::empty_image;
    for (const Case c :
         {Case{16384, 4096, ok}, Case{8192, 8192, ok}, Case{1, 1, ok}, Case{16385, 1, large},
          Case{1, 16385, large}, Case{8193, 8192, large}, Case{0, 5, empty}, Case{5, 0, empty},
          Case{-1, 5, empty}, Case{std::int64_t{1} << 40, std::int64_t{1} << 40, large}}) {
        EXPECT_EQ(raised([&c] { ui::check_image_size(c.width, c.height); }), c.expected)
            << c.width << "x" << c.height;
    }
}

}  // namespace
