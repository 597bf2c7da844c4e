// Maps the pixels of an opaque image to the nearest colours of a fixed palette.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <vector>

// Palette indices of the image's pixels, row by row; each pixel gets the palette entry with
// the smallest weighted squared distance. Alpha is ignored.
std::vector<std::uint8_t> quantise_to_palette(const QImage& image,
                                              const std::vector<QRgb>& palette);
