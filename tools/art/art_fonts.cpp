// Font files of the Debian packages fonts-sil-andika and fonts-quicksand.
#include "art_fonts.h"

#include <QFontDatabase>

namespace {

const char* const kAndikaBold = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
const char* const kAndikaRegular = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
const char* const kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Glyph outlines are taken at a large size and scaled afterwards, so hinting plays no part.
constexpr qreal kOutlinePixelSize = 1000.0;

}  // namespace

std::optional<ArtFonts> load_art_fonts() {
    ArtFonts fonts;
    fonts.letters =
        QRawFont(QString::fromLatin1(kAndikaBold), kOutlinePixelSize, QFont::PreferNoHinting);
    fonts.numerals =
        QRawFont(QString::fromLatin1(kQuicksandBold), kOutlinePixelSize, QFont::PreferNoHinting);
    if (!fonts.letters.isValid() || !fonts.numerals.isValid()) {
        return std::nullopt;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kAndikaRegular));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        return std::nullopt;
    }
    fonts.label_family = families.first();
    return fonts;
}

QPainterPath glyph_outline(const QRawFont& font, QChar character) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(character));
    if (glyphs.isEmpty()) {
        return {};
    }
    // Fonts build some glyphs from overlapping contours (the bar of "t", the stem of "k");
    // their union is the one outline a reader sees.
    QPainterPath outline = font.pathForGlyph(glyphs.first());
    outline.setFillRule(Qt::WindingFill);
    return outline.simplified();
}
