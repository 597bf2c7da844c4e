// The mouse pointer over the fingerprint: a yellow hand with a dark outline pointing upwards,
// its fingertip at the top row, 6 pixels from the left edge.
#pragma once

#include <QImage>
#include <QPoint>

constexpr int kHandSize = 32;
const QPoint kHandHotSpot(6, 0);

// 32 x 32, Format_ARGB32 with straight alpha.
QImage draw_hand_pointer();
