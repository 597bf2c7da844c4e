// Two one-dimensional passes with a normalised kernel cut at three standard deviations.
#include "gaussian_blur.h"

#include <cmath>
#include <vector>

namespace {

// Blurs a mask by spreading each pixel along its row and then along its column, both with the same
// weights, which costs far less than a full square kernel. The weights are built once per call and
// shared by the two passes.
std::vector<float> kernel(float sigma, int radius) {
    std::vector<float> weights(static_cast<std::size_t>(2 * radius + 1));
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        const float w = std::exp(-static_cast<float>(i * i) / (2.0f * sigma * sigma));
        weights[static_cast<std::size_t>(i + radius)] = w;
        sum += w;
    }
    // Weights that sum to 1 keep the inside of a large solid area at its full coverage.
    for (float& w : weights) {
        w /= sum;
    }
    return weights;
}

}  // namespace

AlphaMask gaussian_blur(const AlphaMask& source, float sigma) {
    // Sigma 0 would divide by zero in the kernel.
    if (sigma <= 0.0f) {
        return source;
    }
    // Sigma 5 gives radius 15, so 31 weights.
    const int radius = static_cast<int>(std::ceil(3.0f * sigma));
    const std::vector<float> weights = kernel(sigma, radius);
    const int w = source.width();
    const int h = source.height();

    AlphaMask across(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                sum += weights[static_cast<std::size_t>(i + radius)] * source.at(x + i, y);
            }
            across.set(x, y, sum);
        }
    }
    // The second pass must read the finished first pass, not the source.
    AlphaMask result(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                sum += weights[static_cast<std::size_t>(i + radius)] * across.at(x, y + i);
            }
            result.set(x, y, sum);
        }
    }
    return result;
}
