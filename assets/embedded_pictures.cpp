// Views of the large pictures that embedded_pictures.S includes into the read-only data of
// the programs that build them in: the picture group, the fingerprint and the logo.
#include <cstdint>

#include "assets/embedded.h"

extern "C" const std::uint8_t stf_picture_group_data[];
extern "C" const std::uint64_t stf_picture_group_size;
extern "C" const std::uint8_t stf_fingerprint_data[];
extern "C" const std::uint64_t stf_fingerprint_size;
extern "C" const std::uint8_t stf_logo_data[];
extern "C" const std::uint64_t stf_logo_size;

namespace assets {

// The one maker of built-in picture files, known to this file alone.
class BuiltInFiles {
  public:
    static ui::PictureFile file(ui::ByteSpan built_in) { return ui::PictureFile(built_in); }
};

ui::ByteSpan picture_group() {
    return {stf_picture_group_data, static_cast<std::size_t>(stf_picture_group_size)};
}
ui::PictureFile fingerprint() {
    return BuiltInFiles::file(
        {stf_fingerprint_data, static_cast<std::size_t>(stf_fingerprint_size)});
}
ui::PictureFile logo() {
    return BuiltInFiles::file({stf_logo_data, static_cast<std::size_t>(stf_logo_size)});
}

}  // namespace assets
