// The two-pixel frame every picture of the group carries on all four edges.
#pragma once

#include <QImage>

// Overwrites the outermost ring with dark grey (alpha 221) and the next ring with mid-grey of
// the given alpha. The image must be Format_ARGB32 (straight alpha).
void apply_picture_frame(QImage& picture, int inner_ring_alpha);
