// The window icon: a round moon emblem, its left half yellow and its right half dark grey,
// with craters, on a transparent background.
#pragma once

#include <QImage>

constexpr int kIconWidth = 128;
constexpr int kIconHeight = 140;

// 128 x 140, Format_ARGB32 with straight alpha.
QImage draw_moon_icon();
