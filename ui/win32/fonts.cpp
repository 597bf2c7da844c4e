// Face lookup and font creation.
#include "ui/win32/fonts.h"

#include "ui/win32/utf16.h"

namespace ui::win32 {
namespace {

// The simplified-Chinese UI face, the default face for GB2312 text.
constexpr const wchar_t* chinese_ui_face = L"Microsoft YaHei";

int CALLBACK note_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// Stand-ins for a decorative Latin serif face: installed serifs with a real italic.
bool wants_serif(const std::string& face) {
    return face == "Imprint MT Shadow";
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

Fonts::Face Fonts::face_for(const std::string& face) {
    const auto known = faces_.find(face);
    if (known != faces_.end()) return known->second;
    // The default face, and the stand-in for a missing one: asked for with the GB2312
    // character set, the mapper gives the UI face, or where it is missing a face with
    // those glyphs, without a search through the installed faces (the first such search
    // costs a millisecond at start-up).
    Face chosen{chinese_ui_face, GB2312_CHARSET};
    if (!face.empty()) {
        if (std::wstring named = to_utf16(face); face_installed(named)) {
            chosen = {std::move(named), DEFAULT_CHARSET};
        } else if (wants_serif(face)) {
            for (const wchar_t* serif : {L"Georgia", L"Times New Roman", L"DejaVu Serif"}) {
                if (face_installed(serif)) {
                    chosen = {serif, DEFAULT_CHARSET};
                    break;
                }
            }
        }
    }
    faces_[face] = chosen;
    return chosen;
}

HFONT Fonts::get(const Font& font) {
    const auto key = std::make_tuple(font.face, font.pixel_height, font.bold, font.italic);
    const auto known = made_.find(key);
    if (known != made_.end()) return known->second;

    const Face face = face_for(font.face);
    const int height = font.pixel_height > 0 ? font.pixel_height : default_pixel_height;
    // A negative height asks for the character height, as the definition gives it.
    const HFONT made =
        CreateFontW(-height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic ? TRUE : FALSE,
                    FALSE, FALSE, face.charset, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                    CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.name.c_str());
    made_[key] = made;
    return made;
}

}  // namespace ui::win32
