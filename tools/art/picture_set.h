// The 37 pictures of the picture group, addressed by picture number: 0 blank, 1..9 the digits
// 1 to 9, 10 the digit 0, 11..36 the letters a to z.
#pragma once

#include <QImage>

#include "art_fonts.h"

constexpr int kPictureCount = 37;
constexpr int kPictureSize = 300;

// Picture k with its frame, 300 x 300, Format_ARGB32 with straight alpha.
QImage draw_picture(int number, const ArtFonts& fonts);
