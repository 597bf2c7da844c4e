// The GDI fonts of the definition's looks, made once each and kept. A face the system
// lacks stands back for one that has the glyphs: the simplified-Chinese UI face, or where
// that is missing too, whichever installed face the system's font mapper finds for GB2312
// text, so no caption shows as boxes.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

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

    // Character height of the default dialog font, in pixels.
    static constexpr int default_pixel_height = 12;

  private:
    // The face a font of this name is asked for with, and its character set.
    struct Face {
        std::wstring name;
        BYTE charset = DEFAULT_CHARSET;
    };
    Face face_for(const std::string& face);

    std::map<std::tuple<std::string, int, bool, bool>, HFONT> made_;
    std::map<std::string, Face> faces_;
};

// Whether a face of this name is installed (in any character set).
bool face_installed(const std::wstring& face);

}  // namespace ui::win32
