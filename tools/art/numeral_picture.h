// The pictures of the digits: a white embossed numeral on a coloured plate with soft corners,
// the plate casting a soft grey shadow towards the lower right onto a transparent field.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRgb>

// A 300 x 300 straight-alpha picture without its frame; glyph is the numeral's outline at any
// size, origin on the baseline.
QImage draw_numeral_picture(const QPainterPath& glyph, QRgb plate_colour);
