// Views of the blobs that embedded.S includes into the read-only data of the program.
#include "embedded.h"

#include <cstdint>

#define STF_EMBEDDED_BLOB(name)                  \
    extern "C" const std::uint8_t name##_data[]; \
    extern "C" const std::uint64_t name##_size;

STF_EMBEDDED_BLOB(stf_picture_group)
STF_EMBEDDED_BLOB(stf_window_icon)
STF_EMBEDDED_BLOB(stf_fingerprint)
STF_EMBEDDED_BLOB(stf_logo)
STF_EMBEDDED_BLOB(stf_hand_cursor)

namespace assets {

// The one maker of built-in picture files, known to this file alone.
class BuiltInFiles {
  public:
    static ui::PictureFile file(ui::ByteSpan built_in) { return ui::PictureFile(built_in); }
};

ui::ByteSpan picture_group() {
    return {stf_picture_group_data, static_cast<std::size_t>(stf_picture_group_size)};
}
ui::ByteSpan window_icon() {
    return {stf_window_icon_data, static_cast<std::size_t>(stf_window_icon_size)};
}
ui::PictureFile fingerprint() {
    return BuiltInFiles::file(
        {stf_fingerprint_data, static_cast<std::size_t>(stf_fingerprint_size)});
}
ui::PictureFile logo() {
    return BuiltInFiles::file({stf_logo_data, static_cast<std::size_t>(stf_logo_size)});
}
ui::ByteSpan hand_cursor() {
    return {stf_hand_cursor_data, static_cast<std::size_t>(stf_hand_cursor_size)};
}

}  // namespace assets
