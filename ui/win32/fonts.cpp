// Face lookup and font creation.
#include "ui/win32/fonts.h"

#include "ui/win32/utf16.h"

namespace ui::win32 {
namespace {

int CALLBACK note_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

}  // namespace

bool face_installed(const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(lf.lfFaceName, face.size());
    bool found = false;
    const HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &lf, &note_found, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

Fonts::~Fonts() {
    for (const auto& [key, font] : made_) DeleteObject(font);
}

Fonts::Face Fonts::face_for(const Font& font) {
    const auto known = faces_.find(std::tie(font.face, font.fallbacks));
    if (known != faces_.end()) return known->second;
    // With no face named, the first fallback is the default face. Asked for with the
    // GB2312 character set, the mapper gives that face, or where it is missing a face with
    // those glyphs, without a search through the installed faces (the first such search
    // costs a millisecond at start-up).
    Face chosen{font.fallbacks.empty() ? std::wstring() : to_utf16(font.fallbacks.front()),
                GB2312_CHARSET};
    if (!font.face.empty()) {
        if (std::wstring named = to_utf16(font.face); face_installed(named)) {
            chosen = {std::move(named), DEFAULT_CHARSET};
        } else {
            for (const std::string& fallback : font.fallbacks) {
                if (std::wstring stand_in = to_utf16(fallback); face_installed(stand_in)) {
                    chosen = {std::move(stand_in), DEFAULT_CHARSET};
                    break;
                }
            }
        }
    }
    faces_.emplace(FacesKey{font.face, font.fallbacks}, chosen);
    return chosen;
}

HFONT Fonts::get(const Font& font) {
    const auto known =
        made_.find(std::tie(font.face, font.fallbacks, font.pixel_height, font.bold, font.italic));
    if (known != made_.end()) return known->second;

    const Face face = face_for(font);
    const int height = font.height();
    // A negative height asks for the character height, as the definition gives it.
    const HFONT made =
        CreateFontW(-height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic ? TRUE : FALSE,
                    FALSE, FALSE, face.charset, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                    CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.name.c_str());
    made_.emplace(FontKey{font.face, font.fallbacks, font.pixel_height, font.bold, font.italic},
                  made);
    return made;
}

}  // namespace ui::win32
