// Lambert shading of a height map under a fixed light from the upper left.
#include "relief_shading.h"

#include <cmath>

AlphaMask relief_shading(const AlphaMask& height, float depth) {
    // Towards the light: left, up (y grows downwards) and out of the picture.
    const float lx0 = -0.55f;
    const float ly0 = -0.75f;
    const float lz0 = 1.0f;
    const float length = std::sqrt(lx0 * lx0 + ly0 * ly0 + lz0 * lz0);
    const float lx = lx0 / length;
    const float ly = ly0 / length;
    const float lz = lz0 / length;

    AlphaMask shade(height.width(), height.height());
    for (int y = 0; y < height.height(); ++y) {
        for (int x = 0; x < height.width(); ++x) {
            const float gx = (height.at(x + 1, y) - height.at(x - 1, y)) * 0.5f * depth;
            const float gy = (height.at(x, y + 1) - height.at(x, y - 1)) * 0.5f * depth;
            const float norm = std::sqrt(gx * gx + gy * gy + 1.0f);
            const float lit = (-gx * lx - gy * ly + lz) / norm;
            shade.set(x, y, lit - lz);
        }
    }
    return shade;
}
