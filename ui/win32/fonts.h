// The GDI fonts of the definition's looks, made once each and kept. A face the system
// lacks stands back for the first of the definition's fallbacks that it has. A font with
// no face named, or none of whose faces is installed, is asked for by its first fallback
// with the GB2312 character set: the system's font mapper gives that face, or where it is
// missing one that has the glyphs, so no caption shows as boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ui/control.h"

namespace ui::win32 {

class Fonts {
  public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font for `font`: its face at its character height (a height of 0 is the default
    // dialog font's). Owned by this object.
    HFONT get(const Font& font);

  private:
    // The face a font of this name is asked for with, and its character set.
    struct Face {
        std::wstring name;
        BYTE charset = DEFAULT_CHARSET;
    };
    Face face_for(const Font& font);

    // Looked up by the font's own fields, without copying them.
    using FontKey = std::tuple<std::string, std::vector<std::string>, int, bool, bool>;
    using FacesKey = std::tuple<std::string, std::vector<std::string>>;  // named, fallbacks
    std::map<FontKey, HFONT, std::less<>> made_;
    std::map<FacesKey, Face, std::less<>> faces_;
};

// Whether a face of this name is installed (in any character set).
bool face_installed(const std::wstring& face);

}  // namespace ui::win32
