// Icon and cursor files: a directory of entries, each a PNG file or an icon bitmap
// (information header with doubled height, colour rows, AND mask).
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "byte_reader.h"
#include "checked_decoders.h"
#include "checked_size.h"
#include "dib_reader.h"
#include "image.h"
#include "image_limits.h"
#include "png_decoder.h"

namespace ui {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;
constexpr std::uint64_t kDirectoryHeaderSize = 6;
constexpr std::uint64_t kEntrySize = 16;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Entry {
    ByteSpan data;
    // For icons: colour planes and bits per pixel; for cursors: the hot spot.
    std::uint16_t field_a = 0;
    std::uint16_t field_b = 0;
};

bool is_png(ByteSpan data) {
    return data.size() >= kPngSignature.size() &&
           std::memcmp(data.data(), kPngSignature.data(), kPngSignature.size()) == 0;
}

// Every entry of the directory, each checked to lie inside the file after the directory.
std::vector<Entry> read_directory(ByteSpan file, std::uint16_t type) {
    ByteReader r(file);
    if (r.u16() != 0) throw ParseError(DecodeError::bad_signature, "reserved word not zero");
    if (r.u16() != type)
        throw ParseError(DecodeError::bad_signature,
                         type == kIconType ? "not an icon file" : "not a cursor file");
    const std::uint16_t count = r.u16();
    if (count == 0) throw ParseError(DecodeError::no_image, "empty directory");
    const std::uint64_t directory_end = checked_add(kDirectoryHeaderSize, count * kEntrySize);

    std::vector<Entry> entries;
    entries.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        r.skip(4);  // width, height, colour count, reserved: the image data says it better
        Entry e;
        e.field_a = r.u16();
        e.field_b = r.u16();
        const std::uint32_t size = r.u32();
        const std::uint32_t offset = r.u32();
        if (offset < directory_end)
            throw ParseError(DecodeError::bad_offset, "entry overlaps the directory");
        // An entry placed past the end is misplaced; one that begins inside but runs past
        // it is cut short.
        if (offset > file.size()) throw ParseError(DecodeError::bad_offset, "entry past the end");
        if (checked_add(offset, size) > file.size())
            throw ParseError(DecodeError::truncated, "entry runs past the end");
        e.data = file.subspan(offset, size);
        entries.push_back(e);
    }
    return entries;
}

// A declared side, clamped just past the decoders' limit: an entry that large cannot be
// decoded anyway, and the clamp keeps the product of two sides within 64 bits.
std::int64_t clamp_side(std::int64_t side) {
    return std::clamp<std::int64_t>(side, 0, kMaxImageSide + 1);
}

// The number of pixels an entry declares in its own header.
std::int64_t declared_area(ByteSpan data) {
    if (is_png(data)) {
        ByteReader r(data);
        r.skip(16);  // signature, chunk length and type of IHDR
        const ByteSpan w = r.bytes(4), h = r.bytes(4);
        const auto big_endian = [](ByteSpan b) {
            return (std::int64_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        };
        return clamp_side(big_endian(w)) * clamp_side(big_endian(h));
    }
    const DibSize size = peek_icon_dib_size(data);
    return clamp_side(size.width) * clamp_side(size.height);
}

Image read_entry(ByteSpan data) {
    if (is_png(data)) return read_png(data);
    return read_dib(data, std::nullopt, DibKind::IconEntry);
}

Image read_icon(ByteSpan file) {
    const std::vector<Entry> entries = read_directory(file, kIconType);
    std::size_t largest = 0;
    std::int64_t largest_area = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int64_t area = declared_area(entries[i].data);
        if (area > largest_area) {
            largest = i;
            largest_area = area;
        }
    }
    return read_entry(entries[largest].data);
}

Cursor read_cursor(ByteSpan file) {
    const std::vector<Entry> entries = read_directory(file, kCursorType);
    Cursor cursor;
    cursor.image = read_entry(entries.front().data);
    // A hot spot outside the image is pulled onto its nearest edge.
    cursor.hot_x = std::min<int>(entries.front().field_a, cursor.image.width - 1);
    cursor.hot_y = std::min<int>(entries.front().field_b, cursor.image.height - 1);
    return cursor;
}

}  // namespace

Decoded<Image> decode_icon_checked(ByteSpan file) {
    return guarded([file] { return read_icon(file); });
}

Decoded<Cursor> decode_cursor_checked(ByteSpan file) {
    return guarded([file] { return read_cursor(file); });
}

Image decode_icon(ByteSpan file) {
    return decode_icon_checked(file).value;
}

Cursor decode_cursor(ByteSpan file) {
    return decode_cursor_checked(file).value;
}

}  // namespace ui
