// A bounds-checked little-endian reader over a byte span. Every read past the end
// raises ParseError (truncated), so parsers can read fields in order and never leave the
// span.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "image.h"
#include "parse_error.h"

namespace ui {

class ByteReader {
  public:
    explicit ByteReader(ByteSpan data) : data_(data) {}

    std::size_t position() const { return pos_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return data_.size() - pos_; }

    std::uint8_t u8() { return take(1)[0]; }
    std::uint16_t u16() {
        const auto* p = take(2).data();
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t u32() {
        const auto* p = take(4).data();
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next count bytes, as a view into the underlying span.
    ByteSpan bytes(std::uint64_t count) { return take(count); }

    // Reads tag.size() bytes and throws bad_signature unless they spell the tag.
    void expect(std::string_view tag) {
        const ByteSpan got = take(tag.size());
        if (std::memcmp(got.data(), tag.data(), tag.size()) != 0)
            throw ParseError(DecodeError::bad_signature, "expected \"" + std::string(tag) + "\"");
    }

    void skip(std::uint64_t count) { take(count); }

    // Moves to an offset a field gave; one past the end raises bad_offset.
    void seek(std::uint64_t offset) {
        if (offset > data_.size()) throw ParseError(DecodeError::bad_offset, "offset past the end");
        pos_ = static_cast<std::size_t>(offset);
    }

  private:
    ByteSpan take(std::uint64_t count) {
        if (count > remaining()) throw ParseError(DecodeError::truncated);
        const ByteSpan part = data_.subspan(pos_, static_cast<std::size_t>(count));
        pos_ += static_cast<std::size_t>(count);
        return part;
    }

    ByteSpan data_;
    std::size_t pos_ = 0;
};

}  // namespace ui
