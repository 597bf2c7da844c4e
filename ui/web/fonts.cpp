#include "ui/web/fonts.h"

#include <algorithm>
#include <map>

#include "ui/web/page_js.h"

namespace ui::web {
namespace {

bool serif(const Font& font) {
    // A named face whose stand-ins are serifs: the decorative line.
    return !font.face.empty() &&
           std::find(font.fallbacks.begin(), font.fallbacks.end(), "serif") != font.fallbacks.end();
}

// Code points in valid UTF-8: every byte that does not continue a sequence starts one.
int code_points(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Metrics are asked for at every caption drawn; the page's answer does not change.
const js::Metrics& metrics_of(const std::string& font) {
    static std::map<std::string, js::Metrics> known;
    auto it = known.find(font);
    if (it == known.end()) it = known.emplace(font, js::font_metrics(font)).first;
    return it->second;
}

}  // namespace

std::string css_font(const Font& font) {
    std::string css;
    if (font.italic) css += "italic ";
    if (font.bold) css += "bold ";
    css += std::to_string(font.height());
    css += "px \"";
    css += serif(font) ? serif_face : sans_face;
    css += serif(font) ? "\", \"" : "\", sans-serif";
    if (serif(font)) {
        css += sans_face;
        css += "\", serif";
    }
    return css;
}

Measurer::Measurer(const Font& font) : font_(css_font(font)), em_(font.height()) {}

FontMetrics Measurer::metrics() const {
    const js::Metrics& m = metrics_of(font_);
    const int cell = m.ascent + m.descent;
    // The font is asked for by its character height; the line spacing is the cell.
    return {m.ascent, m.descent, cell, std::min(cell, em_)};
}

TextExtents Measurer::extents(std::string_view text) const {
    TextExtents extents;
    const int count = code_points(text);
    extents.ends.resize(static_cast<std::size_t>(count));
    if (count > 0) js::text_ends(font_, text, extents.ends.data(), count);
    return extents;
}

}  // namespace ui::web
