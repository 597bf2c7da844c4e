// 24-bit rows to 32-bit pixels: a portable loop and, on x86, byte-shuffle kernels chosen at
// run time. Each shuffle spreads the three bytes of a pixel over four and sets the fourth,
// alpha, to 0xFF; the vector loops read only whole pixels and a scalar tail ends the row.
#include "bgr_rows.h"

#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define STF_X86_KERNELS 1
#endif

namespace ui {

namespace {

void bgr_portable(const std::uint8_t* bgr, std::uint32_t* argb, std::size_t count) {
    for (std::size_t x = 0; x < count; ++x) {
        const std::uint8_t* p = bgr + 3 * x;
        argb[x] = 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) |
                  (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
}

#ifdef STF_X86_KERNELS

// Four pixels from the first 12 bytes of a 16-byte load; the load must not pass the row,
// so the loop keeps a pixel and more in hand.
__attribute__((target("ssse3"))) void bgr_ssse3(const std::uint8_t* bgr, std::uint32_t* argb,
                                                std::size_t count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t x = 0;
    for (; x + 6 <= count; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(argb + x),
                         _mm_or_si128(_mm_shuffle_epi8(v, spread), alpha));
    }
    bgr_portable(bgr + 3 * x, argb + x, count - x);
}

// Eight pixels from 24 bytes: the two 12-byte halves go to the two 128-bit lanes first.
__attribute__((target("avx2"))) void bgr_avx2(const std::uint8_t* bgr, std::uint32_t* argb,
                                              std::size_t count) {
    const __m256i halves = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
    const __m256i spread =
        _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                         0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t x = 0;
    for (; x + 11 <= count; x += 8) {
        const __m256i v = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bgr + 3 * x)), halves);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(argb + x),
                            _mm256_or_si256(_mm256_shuffle_epi8(v, spread), alpha));
    }
    bgr_portable(bgr + 3 * x, argb + x, count - x);
}

// Sixteen pixels from 48 bytes with one byte permutation across the register; masked
// loads and stores take the end of the row as well.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void bgr_avx512(const std::uint8_t* bgr,
                                                                       std::uint32_t* argb,
                                                                       std::size_t count) {
    alignas(64) static constexpr std::int8_t kSpread[64] = {
        0,  1,  2,  0, 3,  4,  5,  0, 6,  7,  8,  0, 9,  10, 11, 0,  //
        12, 13, 14, 0, 15, 16, 17, 0, 18, 19, 20, 0, 21, 22, 23, 0,  //
        24, 25, 26, 0, 27, 28, 29, 0, 30, 31, 32, 0, 33, 34, 35, 0,  //
        36, 37, 38, 0, 39, 40, 41, 0, 42, 43, 44, 0, 45, 46, 47, 0};
    const __m512i spread = _mm512_load_si512(kSpread);
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    constexpr __mmask64 colour_bytes = 0x7777777777777777;  // all but every fourth byte
    std::size_t x = 0;
    for (; x < count; x += 16) {
        const std::size_t n = count - x < 16 ? count - x : 16;
        const __mmask64 in = n == 16 ? (__mmask64{1} << 48) - 1 : (__mmask64{1} << (3 * n)) - 1;
        const __m512i v = _mm512_maskz_loadu_epi8(in, bgr + 3 * x);
        const __m512i pixels = _mm512_mask_permutexvar_epi8(alpha, colour_bytes, spread, v);
        _mm512_mask_storeu_epi32(argb + x, static_cast<__mmask16>((1u << n) - 1), pixels);
    }
}

#endif  // STF_X86_KERNELS

std::vector<BgrKernel> available_kernels() {
    std::vector<BgrKernel> kernels;
#ifdef STF_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")) {
        kernels.push_back({"avx512", bgr_avx512});
    }
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"avx2", bgr_avx2});
    if (__builtin_cpu_supports("ssse3")) kernels.push_back({"ssse3", bgr_ssse3});
#endif
    kernels.push_back({"portable", bgr_portable});
    return kernels;
}

}  // namespace

std::span<const BgrKernel> bgr_kernels() {
    static const std::vector<BgrKernel> kernels = available_kernels();
    return kernels;
}

void bgr_row_to_argb(const std::uint8_t* bgr, std::uint32_t* argb, std::size_t count) {
    static const BgrRow fastest = bgr_kernels().front().convert;
    fastest(bgr, argb, count);
}

}  // namespace ui
