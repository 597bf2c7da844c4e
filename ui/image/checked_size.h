// Overflow-checked 64-bit arithmetic for sizes and offsets computed from file fields: a
// result that does not fit raises ParseError (too_large).
#pragma once

#include <cstdint>

#include "parse_error.h"

namespace ui {

inline std::uint64_t checked_mul(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw ParseError(DecodeError::too_large, "size overflows 64 bits");
    return product;
}

inline std::uint64_t checked_add(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw ParseError(DecodeError::too_large, "size overflows 64 bits");
    return sum;
}

// Bytes in one stored row of a bitmap: bits rounded up to whole 32-bit words.
inline std::uint64_t bitmap_stride(std::uint64_t width, std::uint64_t bits_per_pixel) {
    return checked_mul(checked_add(checked_mul(width, bits_per_pixel), 31) / 32, 4);
}

}  // namespace ui
