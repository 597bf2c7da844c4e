// The pictures of the letters: a solid coloured letter with a black outline inside a dashed
// grey cut line, like a sticker to cut out, on an opaque white and near-white field.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRgb>

// Font measures that keep lower-case letters looking lower-case after fitting: the x-height
// sets the common scale, and only letters too tall or wide for the sticker are shrunk.
struct LetterScale {
    qreal x_height;  // in the units of the glyph outlines
};

// A 300 x 300 opaque picture without its frame; glyph is the letter's outline, origin on the
// baseline, in the units of scale.
QImage draw_letter_picture(const QPainterPath& glyph, const LetterScale& scale, QRgb colour);
