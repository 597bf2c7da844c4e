// Views of the small files that embedded_files.S includes into the read-only data of every
// program: the window icon and the hand pointer.
#include <cstdint>

#include "assets/embedded.h"

extern "C" const std::uint8_t stf_window_icon_data[];
extern "C" const std::uint64_t stf_window_icon_size;
extern "C" const std::uint8_t stf_hand_cursor_data[];
extern "C" const std::uint64_t stf_hand_cursor_size;

namespace assets {

ui::ByteSpan window_icon() {
    return {stf_window_icon_data, static_cast<std::size_t>(stf_window_icon_size)};
}
ui::ByteSpan hand_cursor() {
    return {stf_hand_cursor_data, static_cast<std::size_t>(stf_hand_cursor_size)};
}

}  // namespace assets
