// Fuzzes the picture-group reader and render_picture. Input: the picture number (signed
// 32-bit), the background colour (32-bit), both little-endian, then the group's bytes.
#include <cstdint>
#include <cstring>

#include "assets/picture_group.h"
#include "assets/render_picture.h"
#include "fuzz_check.h"
#include "outcome.h"

namespace {

std::uint32_t take_u32(const std::uint8_t*& data, std::size_t& size) {
    std::uint8_t bytes[4] = {};
    const std::size_t n = size < 4 ? size : 4;
    if (n > 0) std::memcpy(bytes, data, n);
    data += n;
    size -= n;
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// A rendered file is empty or a complete 24-bit BMP of the group's picture size.
void check_render(const ui::Bytes& file, const assets::PictureGroup* group) {
    if (file.empty()) return;
    fuzz::require(group != nullptr);
    const std::size_t stride = (3 * std::size_t{group->width} + 3) / 4 * 4;
    fuzz::require(file.size() == 54 + stride * group->height);
    const ui::Image image = ui::decode_bmp(file);
    fuzz::require(image.width == group->width && image.height == group->height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto number = static_cast<std::int32_t>(take_u32(data, size));
    const std::uint32_t background = take_u32(data, size);
    const ui::ByteSpan group_bytes(data, size);

    const auto group = assets::read_picture_group(group_bytes);
    check_render(assets::render_picture(group_bytes, number, background),
                 group ? &*group : nullptr);
    if (group && group->count > 0) {
        // Also draw a picture that exists, so that damaged pixels and masks are reached.
        const auto existing =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(number) % group->count);
        const ui::Bytes file = assets::render_picture(group_bytes, existing, background);
        fuzz::require(!file.empty());
        check_render(file, &*group);
    }
    return 0;
}

// The group read from after the picture number and background; a number out of range is
// no fault of the group's.
ui::DecodeError fuzz::outcome(ui::ByteSpan input) {
    return assets::read_picture_group_checked(input.subspan(input.size() < 8 ? input.size() : 8))
        .error;
}
