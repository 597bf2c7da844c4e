// Row compositing kernels: a portable one and, on x86, SSSE3, AVX2 and AVX-512 ones chosen
// at run time. The vector kernels compute a × (c − bg) + 255 × bg in 16-bit lanes, which wraps
// modulo 2^16 but ends in [0, 255 × 255], then divide by 255 exactly as (x × 0x8081) >> 23.
#include "blend.h"

#include <array>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define STF_X86_KERNELS 1
#endif

namespace assets {

namespace {

void blend_portable(const std::uint8_t* bgra, std::uint8_t* bgr, std::size_t count, Background bg) {
    for (std::size_t x = 0; x < count; ++x) {
        const std::uint8_t* s = bgra + 4 * x;
        std::uint8_t* d = bgr + 3 * x;
        const std::uint32_t a = s[3];
        d[0] = blend_channel(a, s[0], bg.blue);
        d[1] = blend_channel(a, s[1], bg.green);
        d[2] = blend_channel(a, s[2], bg.red);
    }
}

#ifdef STF_X86_KERNELS

// Each vector store writes its pixel bytes followed by a few spare bytes that the next
// store overwrites, so the vector loops stop while enough pixels remain to cover the spill.

__attribute__((target("ssse3"))) void blend_ssse3(const std::uint8_t* bgra, std::uint8_t* bgr,
                                                  std::size_t count, Background bg) {
    const __m128i even_bytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i bg_br = _mm_set1_epi32(bg.blue | (bg.red << 16));
    const __m128i bg_g = _mm_set1_epi32(bg.green);
    const __m128i base_br = _mm_mullo_epi16(bg_br, _mm_set1_epi16(255));
    const __m128i base_g = _mm_mullo_epi16(bg_g, _mm_set1_epi16(255));
    const __m128i alpha_lanes =
        _mm_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    std::size_t x = 0;
    for (; x + 6 <= count; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgra + 4 * x));
        const __m128i a = _mm_shuffle_epi8(v, alpha_lanes);
        __m128i br = _mm_and_si128(v, even_bytes);
        __m128i ga = _mm_srli_epi16(v, 8);
        br = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(br, bg_br), a), base_br);
        ga = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(ga, bg_g), a), base_g);
        br = _mm_srli_epi16(_mm_mulhi_epu16(br, magic), 7);
        ga = _mm_srli_epi16(_mm_mulhi_epu16(ga, magic), 7);
        const __m128i out = _mm_shuffle_epi8(_mm_or_si128(br, _mm_slli_epi16(ga, 8)), pack);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bgr + 3 * x), out);
    }
    blend_portable(bgra + 4 * x, bgr + 3 * x, count - x, bg);
}

__attribute__((target("avx2"))) void blend_avx2(const std::uint8_t* bgra, std::uint8_t* bgr,
                                                std::size_t count, Background bg) {
    const __m256i even_bytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i bg_br = _mm256_set1_epi32(bg.blue | (bg.red << 16));
    const __m256i bg_g = _mm256_set1_epi32(bg.green);
    const __m256i base_br = _mm256_mullo_epi16(bg_br, _mm256_set1_epi16(255));
    const __m256i base_g = _mm256_mullo_epi16(bg_g, _mm256_set1_epi16(255));
    const __m256i alpha_lanes =
        _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,  //
                         3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i pack =
        _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                         0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // Moves the 24 pixel bytes of both 128-bit halves to the front of the register.
    const __m256i join_halves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    std::size_t x = 0;
    for (; x + 11 <= count; x += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bgra + 4 * x));
        const __m256i a = _mm256_shuffle_epi8(v, alpha_lanes);
        __m256i br = _mm256_and_si256(v, even_bytes);
        __m256i ga = _mm256_srli_epi16(v, 8);
        br = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(br, bg_br), a), base_br);
        ga = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(ga, bg_g), a), base_g);
        br = _mm256_srli_epi16(_mm256_mulhi_epu16(br, magic), 7);
        ga = _mm256_srli_epi16(_mm256_mulhi_epu16(ga, magic), 7);
        const __m256i out =
            _mm256_shuffle_epi8(_mm256_or_si256(br, _mm256_slli_epi16(ga, 8)), pack);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(bgr + 3 * x),
                            _mm256_permutevar8x32_epi32(out, join_halves));
    }
    blend_portable(bgra + 4 * x, bgr + 3 * x, count - x, bg);
}

// The constants of the AVX-512 kernel. Zero-masking forms throughout: the plain ones start
// from an undefined register, which this compiler reports as uninitialised.
struct Avx512Blend {
    __m512i even_bytes, magic, bg_br, bg_g, base_br, base_g, alpha_lanes, pack, join_lanes, opaque,
        background;
    static constexpr __mmask16 all = 0xFFFF;

    __attribute__((target("avx512f,avx512bw"))) explicit Avx512Blend(Background bg)
        : even_bytes(_mm512_set1_epi32(0x00FF00FF)),
          magic(_mm512_set1_epi16(static_cast<short>(0x8081))),
          bg_br(_mm512_set1_epi32(bg.blue | (bg.red << 16))),
          bg_g(_mm512_set1_epi32(bg.green)),
          base_br(_mm512_mullo_epi16(bg_br, _mm512_set1_epi16(255))),
          base_g(_mm512_mullo_epi16(bg_g, _mm512_set1_epi16(255))),
          alpha_lanes(_mm512_maskz_broadcast_i32x4(
              all, _mm_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1))),
          pack(_mm512_maskz_broadcast_i32x4(
              all, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1))),
          // Moves the 12 pixel bytes of each 128-bit lane together at the front.
          join_lanes(_mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 15, 15, 15)),
          opaque(_mm512_set1_epi32(static_cast<int>(0xFF000000u))),
          // Sixteen background pixels, packed as the store below expects them.
          background(_mm512_maskz_permutexvar_epi32(
              all, join_lanes,
              _mm512_shuffle_epi8(_mm512_set1_epi32(bg.blue | (bg.green << 8) | (bg.red << 16)),
                                  pack))) {}

    // Up to 16 pixels: those in `pixels` are read, three bytes each of `bytes` are written.
    __attribute__((target("avx512f,avx512bw"), always_inline)) inline void step(
        const std::uint8_t* bgra, std::uint8_t* bgr, __mmask16 pixels, __mmask64 bytes) const {
        const __m512i v = _mm512_maskz_loadu_epi32(pixels, bgra);
        // Pictures are mostly opaque or mostly transparent: runs of either need no arithmetic.
        if (_mm512_mask_cmpge_epu32_mask(pixels, v, opaque) == pixels) {
            _mm512_mask_storeu_epi8(
                bgr, bytes,
                _mm512_maskz_permutexvar_epi32(all, join_lanes, _mm512_shuffle_epi8(v, pack)));
            return;
        }
        if (_mm512_mask_cmplt_epu32_mask(pixels, v, _mm512_set1_epi32(0x01000000)) == pixels) {
            _mm512_mask_storeu_epi8(bgr, bytes, background);
            return;
        }
        const __m512i a = _mm512_shuffle_epi8(v, alpha_lanes);
        __m512i br = _mm512_and_si512(v, even_bytes);
        __m512i ga = _mm512_srli_epi16(v, 8);
        br = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(br, bg_br), a), base_br);
        ga = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(ga, bg_g), a), base_g);
        br = _mm512_srli_epi16(_mm512_mulhi_epu16(br, magic), 7);
        ga = _mm512_srli_epi16(_mm512_mulhi_epu16(ga, magic), 7);
        const __m512i out =
            _mm512_shuffle_epi8(_mm512_or_si512(br, _mm512_slli_epi16(ga, 8)), pack);
        _mm512_mask_storeu_epi8(bgr, bytes, _mm512_maskz_permutexvar_epi32(all, join_lanes, out));
    }
};

// Sixteen pixels a step; a masked last step takes the rest of the row, so nothing is
// written past the row and no scalar tail is needed.
__attribute__((target("avx512f,avx512bw"))) void blend_avx512(const std::uint8_t* bgra,
                                                              std::uint8_t* bgr, std::size_t count,
                                                              Background bg) {
    const Avx512Blend k(bg);
    std::size_t x = 0;
    for (; x + 16 <= count; x += 16) {
        k.step(bgra + 4 * x, bgr + 3 * x, Avx512Blend::all, (__mmask64{1} << 48) - 1);
    }
    if (const std::size_t n = count - x; n > 0) {
        k.step(bgra + 4 * x, bgr + 3 * x, static_cast<__mmask16>((1u << n) - 1),
               (__mmask64{1} << (3 * n)) - 1);
    }
}

#endif  // STF_X86_KERNELS

std::vector<BlendKernel> available_kernels() {
    std::vector<BlendKernel> kernels;
#ifdef STF_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw")) kernels.push_back({"avx512", blend_avx512});
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"avx2", blend_avx2});
    if (__builtin_cpu_supports("ssse3")) kernels.push_back({"ssse3", blend_ssse3});
#endif
    kernels.push_back({"portable", blend_portable});
    return kernels;
}

}  // namespace

std::span<const BlendKernel> blend_kernels() {
    static const std::vector<BlendKernel> kernels = available_kernels();
    return kernels;
}

void blend_row(const std::uint8_t* bgra, std::uint8_t* bgr, std::size_t count,
               Background background) {
    static const BlendRow fastest = blend_kernels().front().blend;
    fastest(bgra, bgr, count, background);
}

void blend_row_masked(const std::uint8_t* bgra, const std::uint8_t* mask_bits,
                      std::size_t first_bit, std::uint8_t* bgr, std::size_t count, Background bg) {
    for (std::size_t x = 0; x < count; ++x) {
        const std::size_t bit = first_bit + x;
        const bool transparent = ((mask_bits[bit / 8] >> (7 - bit % 8)) & 1) != 0;
        const std::uint32_t a = transparent ? 0 : bgra[4 * x + 3];
        std::uint8_t* d = bgr + 3 * x;
        d[0] = blend_channel(a, bgra[4 * x], bg.blue);
        d[1] = blend_channel(a, bgra[4 * x + 1], bg.green);
        d[2] = blend_channel(a, bgra[4 * x + 2], bg.red);
    }
}

}  // namespace assets
