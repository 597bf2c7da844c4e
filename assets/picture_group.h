// Reads the picture group: a tagged image list of equally sized pictures laid out in a
// grid four pictures wide, with a 32-bit colour bitmap and an optional 1-bit mask.
// The result is a view: every span points into the group's own bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ui/image/decoded.h"
#include "ui/image/image.h"

namespace assets {

// One embedded bitmap: information header fields and its rows, bottom row first.
struct GroupBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bits_per_pixel = 0;
    std::size_t stride = 0;     // bytes per stored row
    ui::ByteSpan colour_table;  // 4 bytes (blue, green, red, 0) per entry; empty above 8 bits
    ui::ByteSpan pixels;        // height rows of stride bytes
};

// A row of a picture in the mask: the row's bytes and the bit (most significant first)
// where the picture's first pixel lies.
struct MaskRow {
    ui::ByteSpan bytes;
    std::size_t first_bit = 0;
};

struct PictureGroup {
    static constexpr std::uint16_t kFlagMask = 0x0001;
    static constexpr std::uint16_t kFlagDepthBits = 0x00FE;
    static constexpr int kGridColumns = 4;

    std::uint16_t count = 0;
    std::uint16_t capacity = 0;
    std::uint16_t grow_step = 0;
    std::uint16_t width = 0;       // of one picture
    std::uint16_t height = 0;      // of one picture
    std::uint32_t background = 0;  // stored 0x00BBGGRR; drawing never uses it
    std::uint16_t flags = 0;
    std::array<std::int16_t, 4> overlays{};
    GroupBitmap colour;
    std::optional<GroupBitmap> mask;

    // The colour bytes (blue, green, red, alpha per pixel) of row y, counted from the
    // top, of picture number; both must be in range.
    ui::ByteSpan colour_row(int number, int y) const;
    // The mask bits of the same row; the group must have a mask.
    MaskRow mask_row(int number, int y) const;

  private:
    std::size_t stored_row(int number, int y) const;
};

// The group's view, or nothing if the bytes are not a well-formed picture group.
std::optional<PictureGroup> read_picture_group(ui::ByteSpan group);
// The same, saying which error a malformed group gives.
ui::Decoded<PictureGroup> read_picture_group_checked(ui::ByteSpan group);

}  // namespace assets
