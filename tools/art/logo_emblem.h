// The logo of the preface: coloured brush-stroke swirls in red, blue and pink around a green
// spiral, on a dark red rounded square with a transparent surround.
#pragma once

#include <QImage>

constexpr int kLogoWidth = 1024;
constexpr int kLogoHeight = 1015;

// 1024 x 1015, Format_ARGB32 with straight alpha.
QImage draw_logo_emblem();
