// The frame rings, written pixel by pixel so their values are exact.
#include "picture_frame.h"

#include <algorithm>

void apply_picture_frame(QImage& picture, int inner_ring_alpha) {
    const QRgb outer = qRgba(0x21, 0x21, 0x21, 221);
    const QRgb inner = qRgba(0x80, 0x80, 0x80, inner_ring_alpha);
    const int w = picture.width();
    const int h = picture.height();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Distance to the closest edge. At 300 x 300, (299, 5) gives min(299, 5, 0, 294) = 0
            // and (1, 150) gives 1. Corners need no special case, and pixels at 2 or more stay
            // untouched.
            const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
            if (ring == 0) {
                row[x] = outer;
            } else if (ring == 1) {
                row[x] = inner;
            }
        }
    }
}
