// Appends little-endian integers to a byte array, as the icon and cursor formats store them.
#pragma once

#include <QByteArray>
#include <cstdint>

inline void append_u8(QByteArray& out, std::uint8_t value) {
    out.append(static_cast<char>(value));
}

inline void append_u16(QByteArray& out, std::uint16_t value) {
    append_u8(out, static_cast<std::uint8_t>(value & 0xffu));
    append_u8(out, static_cast<std::uint8_t>(value >> 8));
}

inline void append_u32(QByteArray& out, std::uint32_t value) {
    append_u16(out, static_cast<std::uint16_t>(value & 0xffffu));
    append_u16(out, static_cast<std::uint16_t>(value >> 16));
}
