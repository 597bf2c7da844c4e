// Separable resampling, one target row at a time: the source rows it reads, premultiplied,
// are summed into one floating-point row (a plane per channel, so that the compiler
// vectorises both steps across the row), which the horizontal taps then read.
#include "ui/image/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {
namespace {

// The source pixels one target pixel reads along one axis, and how much each counts.
struct Taps {
    int first = 0;
    std::vector<float> weights;  // sum to 1
};

std::vector<Taps> taps_for(int source, int target) {
    std::vector<Taps> all(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    const double radius = std::max(1.0, scale);
    for (int i = 0; i < target; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = std::max(0, static_cast<int>(std::floor(centre - radius)) + 1);
        const int last = std::min(source - 1, static_cast<int>(std::ceil(centre + radius)) - 1);
        Taps& t = all[static_cast<std::size_t>(i)];
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = 1.0 - std::abs(j - centre) / radius;
            if (w > 0) sum += w;
        }
        if (sum <= 0) {
            // Only at an edge, where the nearest pixel stands in.
            t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, source - 1);
            t.weights = {1.0F};
            continue;
        }
        t.first = first;
        for (int j = first; j <= last; ++j) {
            const double w = std::max(0.0, 1.0 - std::abs(j - centre) / radius);
            t.weights.push_back(static_cast<float>(w / sum));
        }
    }
    return all;
}

// A row of pixels as premultiplied floating-point channels, a plane each.
struct Planes {
    explicit Planes(std::size_t pixels) : width(pixels), values(4 * pixels) {}
    float* alpha() { return values.data(); }
    float* red() { return values.data() + width; }
    float* green() { return values.data() + 2 * width; }
    float* blue() { return values.data() + 3 * width; }
    std::size_t width;
    std::vector<float> values;
};

void premultiply(std::span<const std::uint32_t> row, Planes& out) {
    float* alpha = out.alpha();
    float* red = out.red();
    float* green = out.green();
    float* blue = out.blue();
    for (std::size_t x = 0; x < row.size(); ++x) {
        const std::uint32_t argb = row[x];
        const float a = static_cast<float>(argb >> 24) / 255.0F;
        alpha[x] = a * 255.0F;
        red[x] = static_cast<float>((argb >> 16) & 0xFF) * a;
        green[x] = static_cast<float>((argb >> 8) & 0xFF) * a;
        blue[x] = static_cast<float>(argb & 0xFF) * a;
    }
}

// sum += weight × row, channel by channel.
void add_weighted(Planes& sum, const Planes& row, float weight) {
    float* s = sum.values.data();
    const float* r = row.values.data();
    for (std::size_t i = 0; i < sum.values.size(); ++i) s[i] += r[i] * weight;
}

std::uint32_t pack(float alpha, float red, float green, float blue) {
    // Rounded half away from zero, as lround does, without a call: the sum in double is
    // exact, and truncating it gives lround's result for every value from -0.5 up (below,
    // both give what the clamp makes 0).
    auto channel = [](float v, std::int64_t limit) {
        const auto rounded = static_cast<std::int64_t>(static_cast<double>(v) + 0.5);
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(rounded, 0, limit));
    };
    const std::uint32_t a = channel(alpha, 255);
    // A premultiplied colour never exceeds its alpha.
    const auto limit = static_cast<std::int64_t>(a);
    return (a << 24) | (channel(red, limit) << 16) | (channel(green, limit) << 8) |
           channel(blue, limit);
}

// The taps' weighted sums of the four channels at once: four independent sums, so that
// each step need not wait for the one before it.
std::uint32_t tap(Planes& sum, const Taps& t) {
    const auto at = static_cast<std::size_t>(t.first);
    const float* a = sum.alpha() + at;
    const float* r = sum.red() + at;
    const float* g = sum.green() + at;
    const float* b = sum.blue() + at;
    float alpha = 0;
    float red = 0;
    float green = 0;
    float blue = 0;
    for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const float w = t.weights[k];
        alpha += a[k] * w;
        red += r[k] * w;
        green += g[k] * w;
        blue += b[k] * w;
    }
    return pack(alpha, red, green, blue);
}

}  // namespace

std::vector<std::uint32_t> scale_premultiplied(const RowSource& rows, int width, int height,
                                               int target_width, int target_height) {
    if (width <= 0 || height <= 0 || target_width <= 0 || target_height <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    const auto tw = static_cast<std::size_t>(target_width);
    const auto th = static_cast<std::size_t>(target_height);

    const std::vector<Taps> down = taps_for(height, target_height);
    const std::vector<Taps> across = taps_for(width, target_width);
    // The source rows a target row reads are consecutive, and the next target row reads
    // on from the same or later ones: a ring as long as the most any target row reads
    // keeps each row premultiplied once while it is needed.
    std::size_t most = 1;
    for (const Taps& t : down) most = std::max(most, t.weights.size());
    std::vector<Planes> ring(most, Planes(w));
    std::vector<int> ring_row(most, -1);
    std::vector<std::uint32_t> argb(w);
    Planes sum(w);
    std::vector<std::uint32_t> out(tw * th);
    for (std::size_t y = 0; y < th; ++y) {
        std::fill(sum.values.begin(), sum.values.end(), 0.0F);
        const Taps& t = down[y];
        for (std::size_t k = 0; k < t.weights.size(); ++k) {
            const int source_row = t.first + static_cast<int>(k);
            const std::size_t slot = static_cast<std::size_t>(source_row) % most;
            if (ring_row[slot] != source_row) {
                if (!rows(source_row, argb)) return {};
                premultiply(argb, ring[slot]);
                ring_row[slot] = source_row;
            }
            add_weighted(sum, ring[slot], t.weights[k]);
        }
        for (std::size_t x = 0; x < tw; ++x) out[y * tw + x] = tap(sum, across[x]);
    }
    return out;
}

std::vector<std::uint32_t> scale_premultiplied(std::span<const std::uint32_t> source, int width,
                                               int height, int target_width, int target_height) {
    if (width <= 0 || height <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    if (source.size() != w * static_cast<std::size_t>(height)) return {};
    const RowSource rows = [&](int y, std::span<std::uint32_t> out) {
        const auto from = source.subspan(static_cast<std::size_t>(y) * w, w);
        std::copy(from.begin(), from.end(), out.begin());
        return true;
    };
    return scale_premultiplied(rows, width, height, target_width, target_height);
}

std::vector<std::uint32_t> scale_straight(std::span<const std::uint32_t> source, int width,
                                          int height, int target_width, int target_height) {
    std::vector<std::uint32_t> out =
        scale_premultiplied(source, width, height, target_width, target_height);
    for (std::uint32_t& p : out) {
        const std::uint32_t a = p >> 24;
        if (a == 0) {
            p = 0;
            continue;
        }
        if (a == 255) continue;
        auto straight = [a](std::uint32_t c) {
            return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        };
        p = (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) |
            straight(p & 0xFF);
    }
    return out;
}

}  // namespace ui
