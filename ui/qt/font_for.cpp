// Font looks to QFont. The window definition names faces of another desktop; each named
// face is tried first and then stands back for a close installed one of the same kind.
#include "ui/qt/font_for.h"

#include <QString>
#include <QStringList>

namespace ui::qt {
namespace {

// The default face for simplified-Chinese text, then CJK sans faces found elsewhere.
const QStringList& cjk_sans() {
    static const QStringList faces{
        QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("Source Han Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
        QStringLiteral("PingFang SC"),         QStringLiteral("Droid Sans Fallback"),
        QStringLiteral("DejaVu Sans"),         QStringLiteral("sans-serif"),
    };
    return faces;
}

// Stand-ins for a decorative Latin serif: installed serifs with a real italic.
const QStringList& latin_serif() {
    static const QStringList faces{
        QStringLiteral("DejaVu Serif"),
        QStringLiteral("Liberation Serif"),
        QStringLiteral("Noto Serif"),
        QStringLiteral("serif"),
    };
    return faces;
}

// Named faces whose stand-in is a serif; every other name stands back for a CJK sans
// (黑体, the plain heavy sans, among them).
bool wants_serif(const QString& face) {
    return face.compare(QStringLiteral("Imprint MT Shadow"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QFont font_for(const Font& font) {
    QFont f;
    const QString face =
        QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size()));
    QStringList families;
    if (!face.isEmpty()) families << face;
    if (wants_serif(face)) {
        families << latin_serif();
        f.setStyleHint(QFont::Serif);
    } else {
        f.setStyleHint(QFont::SansSerif);
    }
    // CJK faces last in every list, so no character is left without a glyph.
    families << cjk_sans();
    f.setFamilies(families);
    f.setPixelSize(font.pixel_height > 0 ? font.pixel_height : default_pixel_height);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

}  // namespace ui::qt
