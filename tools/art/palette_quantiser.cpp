// Nearest-colour search, remembered per distinct colour since line art repeats few colours.
#include "palette_quantiser.h"

#include <limits>
#include <unordered_map>

namespace {

// Leaves out the square root, which would not change the order. The largest value, black against
// white, is 9 * 255 * 255 = 585225 and fits an int.
int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // The eye is most sensitive to green and least to blue.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// The strict comparison lets the lowest index win a tie. The palette needs 1 to 256 entries for
// the result to be a valid index that fits in one byte.
std::uint8_t nearest(QRgb colour, const std::vector<QRgb>& palette) {
    std::size_t best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int d = distance(colour, palette[i]);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace

std::vector<std::uint8_t> quantise_to_palette(const QImage& image,
                                              const std::vector<QRgb>& palette) {
    // Gives four bytes per pixel whatever the source format, which the QRgb row pointer below
    // relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    std::unordered_map<QRgb, std::uint8_t> known;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Fixes the unused top byte, so equal colours share one key in the map.
            const QRgb colour = row[x] | 0xff000000u;
            auto found = known.find(colour);
            if (found == known.end()) {
                // emplace returns the new entry, so both paths read found->second and the palette
                // is searched once per distinct colour.
                found = known.emplace(colour, nearest(colour, palette)).first;
            }
            indices.push_back(found->second);
        }
    }
    return indices;
}
