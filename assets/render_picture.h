// Renders one picture of the picture group as a complete 24-bit BMP file.
#pragma once

#include <cstdint>

#include "ui/image/image.h"

namespace assets {

inline constexpr std::uint32_t kWhite = 0x00FFFFFF;

// Picture number (0-based) of the group, composited over background (0x00BBGGRR) and
// encoded as a bottom-up 24-bit BMP file. Empty for a malformed group, a number out of
// range or exhausted memory. The group's own background colour plays no part.
ui::Bytes render_picture(ui::ByteSpan group, std::int32_t number,
                         std::uint32_t background = kWhite);

}  // namespace assets
