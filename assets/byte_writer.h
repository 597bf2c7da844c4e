// Appends little-endian fields to a byte string, for the file formats this module writes.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/image/image.h"

namespace assets {

// Integers wider than a byte are split down to u8, low half first, so the output is the same
// whatever the host's byte order.
class ByteWriter {
  public:
    explicit ByteWriter(ui::Bytes& out) : out_(out) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // The cast keeps the two's complement bits: -1 goes out as FF FF.
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Appends the characters alone, with no length or terminator.
    void tag(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
    void zeros(std::size_t count) { out_.resize(out_.size() + count, 0); }

  private:
    // Not owned: the buffer must outlive the writer.
    ui::Bytes& out_;
};

}  // namespace assets
