// Conversion of 24-bit rows into opaque 32-bit pixels, for every kernel the processor runs.
#include "ui/image/bgr_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every kernel turns each pixel's blue, green and red bytes into 0xFFRRGGBB for rows of
// every length around its vector widths, and writes nothing past the row. The input ends
// exactly where the row does, so a read past it shows under the address sanitizer.
TEST(BgrRows, EveryKernelConvertsExactlyItsRow) {
    constexpr std::uint32_t kGuard = 0x12345678;
    ASSERT_FALSE(ui::bgr_kernels().empty());
    for (const ui::BgrKernel& kernel : ui::bgr_kernels()) {
        for (std::size_t count = 0; count <= 70; ++count) {
            std::vector<std::uint8_t> bgr(3 * count);
            for (std::size_t i = 0; i < bgr.size(); ++i)
                bgr[i] = static_cast<std::uint8_t>(i * 37 + count);
            std::vector<std::uint32_t> argb(count + 20, kGuard);
            kernel.convert(bgr.data(), argb.data(), count);
            for (std::size_t x = 0; x < count; ++x) {
                const std::uint32_t expected = 0xFF000000u | (std::uint32_t{bgr[3 * x + 2]} << 16) |
                                               (std::uint32_t{bgr[3 * x + 1]} << 8) | bgr[3 * x];
                ASSERT_EQ(argb[x], expected) << kernel.name << ", pixel " << x << " of " << count;
            }
            for (std::size_t x = count; x < argb.size(); ++x)
                ASSERT_EQ(argb[x], kGuard) << kernel.name << " wrote past " << count << " pixels";
        }
    }
}

}  // namespace
