// Exactness of the integer compositing, for the scalar formula and every row kernel.
#include "assets/blend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using assets::Background;
using assets::blend_channel;

std::uint32_t exact(std::uint32_t a, std::uint32_t c, std::uint32_t bg) {
    return (a * c + (255 - a) * bg) / 255;
}

// The division trick equals exact division for every alpha, colour and background.
TEST(BlendChannel, IsExactForEveryInput) {
    int mismatches = 0;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            for (std::uint32_t bg = 0; bg < 256; ++bg)
                mismatches += blend_channel(a, c, bg) != exact(a, c, bg);
    EXPECT_EQ(mismatches, 0);
}

// Every kernel this processor can run gives the exact result on each channel for every
// alpha, colour and background.
TEST(BlendRow, EveryKernelIsExactForEveryInput) {
    ASSERT_FALSE(assets::blend_kernels().empty());
    std::vector<std::uint8_t> bgra(4 * 65536), bgr(3 * 65536);
    for (std::uint32_t i = 0; i < 65536; ++i) {
        const std::uint32_t a = i >> 8, c = i & 0xFF;
        bgra[4 * i] = static_cast<std::uint8_t>(c);
        bgra[4 * i + 1] = static_cast<std::uint8_t>(255 - c);
        bgra[4 * i + 2] = static_cast<std::uint8_t>(c ^ 0x5A);
        bgra[4 * i + 3] = static_cast<std::uint8_t>(a);
    }
    for (const assets::BlendKernel& kernel : assets::blend_kernels()) {
        int mismatches = 0;
        for (std::uint32_t v = 0; v < 256; ++v) {
            const Background bg{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v),
                                static_cast<std::uint8_t>(v ^ 0xA5)};
            kernel.blend(bgra.data(), bgr.data(), 65536, bg);
            for (std::size_t i = 0; i < 65536; ++i) {
                const std::uint32_t a = bgra[4 * i + 3];
                mismatches += bgr[3 * i] != exact(a, bgra[4 * i], bg.blue);
                mismatches += bgr[3 * i + 1] != exact(a, bgra[4 * i + 1], bg.green);
                mismatches += bgr[3 * i + 2] != exact(a, bgra[4 * i + 2], bg.red);
            }
        }
        EXPECT_EQ(mismatches, 0) << kernel.name;
    }
}

// Each kernel writes exactly three bytes per pixel for rows of every length, so rows of a
// file never spill into each other.
TEST(BlendRow, KernelsWriteExactlyTheirRow) {
    constexpr std::uint8_t kGuard = 0xCD;
    for (const assets::BlendKernel& kernel : assets::blend_kernels()) {
        for (std::size_t count = 0; count <= 40; ++count) {
            std::vector<std::uint8_t> bgra(4 * count);
            for (std::size_t i = 0; i < bgra.size(); ++i)
                bgra[i] = static_cast<std::uint8_t>(i * 29 + 3);
            std::vector<std::uint8_t> bgr(3 * count + 32, kGuard);
            const Background bg{10, 20, 30};
            kernel.blend(bgra.data(), bgr.data(), count, bg);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t a = bgra[4 * i + 3];
                ASSERT_EQ(bgr[3 * i], exact(a, bgra[4 * i], 10)) << kernel.name << " " << count;
                ASSERT_EQ(bgr[3 * i + 2], exact(a, bgra[4 * i + 2], 30)) << kernel.name;
            }
            for (std::size_t i = 3 * count; i < bgr.size(); ++i)
                ASSERT_EQ(bgr[i], kGuard) << kernel.name << " wrote past " << count << " pixels";
        }
    }
}

// Under the mask, a set bit leaves the background and a clear bit blends, from any first bit.
TEST(BlendRowMasked, SetBitsLeaveTheBackground) {
    const std::vector<std::uint8_t> bgra = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50,
                                            0x60, 0x80, 0x70, 0x80, 0x90, 0xFF};
    const Background bg{0xFF, 0x00, 0x00};
    for (std::size_t first_bit = 0; first_bit < 8; ++first_bit) {
        // Pixel 1 is masked: its bit is first_bit + 1.
        std::vector<std::uint8_t> mask(3, 0);
        const std::size_t bit = first_bit + 1;
        mask[bit / 8] = static_cast<std::uint8_t>(0x80 >> (bit % 8));
        std::vector<std::uint8_t> bgr(9, 0xCD);
        assets::blend_row_masked(bgra.data(), mask.data(), first_bit, bgr.data(), 3, bg);
        EXPECT_EQ(bgr,
                  (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xFF, 0x00, 0x00, 0x70, 0x80, 0x90}))
            << first_bit;
    }
}

}  // namespace
