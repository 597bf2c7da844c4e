// The faces the pictures are drawn with, loaded straight from their font files so the result
// does not depend on which faces the font configuration of the machine prefers.
#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <optional>

struct ArtFonts {
    QRawFont letters;      // Andika Bold: single-storey "a" and "g", as early readers write them
    QRawFont numerals;     // Quicksand Bold: heavy and rounded, for the embossed numerals
    QString label_family;  // Andika, registered with the application, for captions
};

// Empty when a font file is missing or unreadable.
std::optional<ArtFonts> load_art_fonts();

// Outline of one character at the font's pixel size, origin on the baseline.
QPainterPath glyph_outline(const QRawFont& font, QChar character);
