// Font looks to QFont: the named face, then the definition's fallbacks, as one list of
// families that Qt tries in order, for the font as a whole and for each missing glyph.
#include "ui/qt/font_for.h"

#include <QString>
#include <QStringList>

namespace ui::qt {
namespace {

// The first generic family of the list ("serif", "sans-serif", "monospace") as Qt's style
// hint, which chooses the faces for characters that no face of the list has.
QFont::StyleHint style_hint(const QStringList& families) {
    for (const QString& family : families) {
        if (family == QLatin1String("serif")) return QFont::Serif;
        if (family == QLatin1String("sans-serif")) return QFont::SansSerif;
        if (family == QLatin1String("monospace")) return QFont::Monospace;
    }
    return QFont::AnyStyle;
}

}  // namespace

QFont font_for(const Font& font) {
    QFont f;
    QStringList families;
    if (!font.face.empty()) families << QString::fromStdString(font.face);
    for (const std::string& fallback : font.fallbacks) families << QString::fromStdString(fallback);
    if (!families.isEmpty()) f.setFamilies(families);
    f.setStyleHint(style_hint(families));
    f.setPixelSize(font.height());
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

}  // namespace ui::qt
