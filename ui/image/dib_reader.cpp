// Device-independent bitmap reader: uncompressed and bit-field pixels of 1, 4, 8, 16, 24
// and 32 bits, bottom-up or top-down rows, with the icon AND mask when asked for.
#include "dib_reader.h"

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "bgr_rows.h"
#include "byte_reader.h"
#include "checked_size.h"
#include "image_limits.h"

namespace ui {
namespace {

// Turns a bitmap that starts at its information header into an Image. read_header consumes the
// fields and channel masks and leaves the shared ByteReader just after the last one it read;
// read_dib carries on from that position through colour table, pixel rows and icon mask, so the
// order of reads is the file's own layout. Bad fields and short data end in a ParseError. Rows are
// then unpacked to 32-bit ARGB with the top row first, except for 24-bit files whose bytes can be
// shared, where the image points into the file.
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitfields = 3;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV2HeaderSize = 52;  // first version carrying the colour masks
constexpr std::uint32_t kV3HeaderSize = 56;  // first version carrying the alpha mask

// One colour channel described by a bit mask, scaled to 8 bits.
class Channel {
  public:
    // A default channel has no mask: extract gives 0 for it, which is how a missing alpha channel
    // reads.
    Channel() = default;
    // A zero mask is handled apart because countr_zero(0) is 32, and shifting a 32-bit value by 32
    // is undefined.
    explicit Channel(std::uint32_t mask)
        : mask_(mask),
          shift_(mask == 0 ? 0 : std::countr_zero(mask)),
          max_(mask == 0 ? 0 : mask >> shift_) {}

    bool present() const { return mask_ != 0; }
    std::uint32_t extract(std::uint32_t value) const {
        if (mask_ == 0) return 0;
        const std::uint64_t v = (value & mask_) >> shift_;
        // Rounds to the nearest of 0 to 255. With mask 0x7C00, shift_ is 10 and max_ is 31, so a
        // stored 16 gives (16 * 255 + 15) / 31 = 132 and 31 gives 255. The sum is done in 64 bits
        // because a wide mask would overflow 32.
        return static_cast<std::uint32_t>((v * 255 + max_ / 2) / max_);
    }

  private:
    // Keep these three in this order: members are initialised as declared, and max_ is computed
    // from shift_.
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    std::uint64_t max_ = 0;
};

struct Header {
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // colour rows only, without an icon's AND mask
    bool top_down = false;
    unsigned bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    Channel red, green, blue, alpha;
};

Header read_header(ByteReader& r, DibKind kind) {
    Header h;
    h.size = r.u32();
    // The fields below take 40 bytes whatever the size says, and the later subtractions of
    // r.position() from the size would wrap around if it were smaller.
    if (h.size < kInfoHeaderSize)
        throw ParseError(DecodeError::unsupported_header, "information header under 40 bytes");
    h.width = r.i32();
    // Held in 64 bits so that negating the lowest 32-bit value, a legal top-down field, cannot
    // overflow.
    const std::int64_t height = r.i32();
    const std::uint16_t planes = r.u16();
    h.bits = r.u16();
    h.compression = r.u32();
    r.skip(12);  // image size (recomputed from the geometry), resolutions
    h.colours_used = r.u32();
    r.skip(4);  // important colours

    if (planes != 1) throw ParseError(DecodeError::bad_header_field, "planes must be 1");
    h.top_down = height < 0;
    h.height = h.top_down ? -height : height;
    if (kind == DibKind::IconEntry) {
        if (h.top_down || h.height % 2 != 0)
            throw ParseError(DecodeError::bad_header_field, "icon height is not doubled");
        // A 32-row icon declares 64, colour rows plus mask rows. Halving comes before the size
        // check, so the check sees the picture's real height.
        h.height /= 2;
    }
    check_image_size(h.width, h.height);

    switch (h.bits) {
        case 1:
        case 4:
        case 8:
        case 24:
            if (h.compression != kCompressionRgb)
                throw ParseError(DecodeError::unsupported_compression,
                                 "compression " + std::to_string(h.compression));
            break;
        case 16:
        case 32:
            if (h.compression != kCompressionRgb && h.compression != kCompressionBitfields)
                throw ParseError(DecodeError::unsupported_compression,
                                 "compression " + std::to_string(h.compression));
            break;
        default:
            throw ParseError(DecodeError::unsupported_bit_depth,
                             std::to_string(h.bits) + " bits per pixel");
    }

    if (h.compression == kCompressionBitfields) {
        // The masks follow a short header, whose fields were all read.
        if (h.size < kV2HeaderSize) r.skip(h.size - r.position());
        h.red = Channel(r.u32());
        h.green = Channel(r.u32());
        h.blue = Channel(r.u32());
        // A shorter header has no alpha mask; alpha then stays absent and read_dib makes the
        // picture opaque.
        if (h.size >= kV3HeaderSize) h.alpha = Channel(r.u32());
    } else if (h.bits == 16) {
        h.red = Channel(0x7C00);
        h.green = Channel(0x03E0);
        h.blue = Channel(0x001F);
    } else if (h.bits == 32) {
        h.red = Channel(0x00FF0000);
        h.green = Channel(0x0000FF00);
        h.blue = Channel(0x000000FF);
        h.alpha = Channel(0xFF000000);
    }
    return h;
}

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Index of pixel x in a row of 1, 4 or 8 bits per pixel, most significant bits first.
std::uint32_t palette_index(const std::uint8_t* row, std::size_t x, unsigned bits) {
    const std::size_t bit = x * bits;
    // Works for depths that divide 8, so an index lies within one byte. At 4 bits, x = 3 starts at
    // bit 12: byte 1, shift 0, the low half.
    const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

}  // namespace

Image read_dib(ByteSpan dib, std::optional<std::uint64_t> pixels_at, DibKind kind,
               std::shared_ptr<const Bytes> shared) {
    ByteReader r(dib);
    const Header h = read_header(r, kind);
    // Masks that follow a short header count as header bytes: a size of 40 with bit fields ends at
    // 52. The reader is at or before this point in each case, so the subtraction below cannot
    // wrap.
    std::uint64_t headers_end = h.compression == kCompressionBitfields && h.size < kV2HeaderSize
                                    ? checked_add(h.size, 12)
                                    : h.size;
    // The rest of a later header version, past the fields read, is skipped.
    r.skip(headers_end - r.position());

    std::vector<std::uint32_t> palette;
    if (h.bits <= 8) {
        const std::uint32_t most = 1u << h.bits;
        // Zero means a full table, such as 16 entries at 4 bits.
        const std::uint32_t entries = h.colours_used == 0 ? most : h.colours_used;
        if (entries > most)
            throw ParseError(DecodeError::bad_colour_table, "more entries than the depth has");
        palette.reserve(entries);
        for (std::uint32_t i = 0; i < entries; ++i) {
            // Entries are stored blue, green, red and a fourth unused byte; the declarators are
            // evaluated left to right, which keeps the reads in that order.
            const std::uint32_t b = r.u8(), g = r.u8(), red = r.u8();
            r.skip(1);
            palette.push_back(argb(0xFF, red, g, b));
        }
        // Moves the limit past the colour table, so a pixel offset inside the table is refused
        // below.
        headers_end = r.position();
    } else if (!pixels_at) {
        r.skip(checked_mul(h.colours_used, 4));  // an optional palette hint before the pixels
    }

    const auto width = static_cast<std::size_t>(h.width);
    const auto height = static_cast<std::size_t>(h.height);
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, hence 4 words or 16 bytes, the
    // last one padding.
    const std::uint64_t stride = bitmap_stride(width, h.bits);
    if (pixels_at) {
        if (*pixels_at < headers_end)
            throw ParseError(DecodeError::bad_offset, "pixels overlap the headers");
        r.seek(*pixels_at);
    }
    // Taking all rows here proves they are present before the pixel buffer is allocated, and lets
    // the loops below index them without further checks.
    const ByteSpan pixels = r.bytes(checked_mul(stride, height));

    ByteSpan and_mask;
    const std::uint64_t mask_stride = bitmap_stride(width, 1);
    if (kind == DibKind::IconEntry) {
        const std::uint64_t mask_size = checked_mul(mask_stride, height);
        // 32-bit entries carry their own alpha; some writers leave their AND mask out.
        if (r.remaining() >= mask_size) {
            and_mask = r.bytes(mask_size);
        } else if (h.bits != 32) {
            throw ParseError(DecodeError::truncated, "icon AND mask");
        }
    }

    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    if (shared && kind == DibKind::File && h.bits == 24) {
        // The rows are already what the image needs: it shares them instead of a copy.
        const auto row_bytes = static_cast<std::ptrdiff_t>(stride);
        // Bottom-up rows start from the last stored one and step backwards: 3 rows of 16 bytes
        // give top at offset 32 and a stride of -16.
        image.rows.top = h.top_down ? pixels.data() : pixels.data() + (height - 1) * stride;
        image.rows.stride = h.top_down ? row_bytes : -row_bytes;
        // The row pointer refers to the file's bytes, so the image has to hold the file for as
        // long as it uses them.
        image.rows.file = std::move(shared);
        return image;
    }
    image.pixels.resize(width * height);
    std::uint32_t alpha_seen = 0;
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t stored = h.top_down ? y : height - 1 - y;
        const std::uint8_t* row = pixels.data() + stored * stride;
        std::uint32_t* out = image.pixels.data() + y * width;
        switch (h.bits) {
            case 1:
            case 4:
            case 8:
                for (std::size_t x = 0; x < width; ++x) {
                    const std::uint32_t index = palette_index(row, x, h.bits);
                    // A table may be shorter than the depth allows, so an index past its end
                    // becomes opaque black instead of reading outside it.
                    out[x] = index < palette.size() ? palette[index] : argb(0xFF, 0, 0, 0);
                }
                break;
            case 24:
                bgr_row_to_argb(row, out, width);
                break;
            default:  // 16 or 32 bits through the channel masks
                for (std::size_t x = 0; x < width; ++x) {
                    const std::uint8_t* p = row + x * h.bits / 8;
                    std::uint32_t v = p[0] | (static_cast<std::uint32_t>(p[1]) << 8);
                    // A 16-bit pixel has only two bytes; reading four would run past the end of
                    // the last row.
                    if (h.bits == 32)
                        v |= (static_cast<std::uint32_t>(p[2]) << 16) |
                             (static_cast<std::uint32_t>(p[3]) << 24);
                    const std::uint32_t a = h.alpha.extract(v);
                    // Gathers the alpha bits of the whole picture, since one pixel cannot tell
                    // whether the channel is in use.
                    alpha_seen |= a;
                    out[x] = argb(a, h.red.extract(v), h.green.extract(v), h.blue.extract(v));
                }
                break;
        }
    }

    // An alpha channel that is zero everywhere was never written: the picture is opaque.
    // (Pixels of 24 bits and fewer come out opaque already.)
    const bool has_alpha = h.alpha.present() && alpha_seen != 0;
    if (!has_alpha && (h.bits == 16 || h.bits == 32)) {
        for (auto& p : image.pixels) p |= 0xFF000000u;
    }

    // The mask counts only when the pixels have no alpha of their own. It is read bottom-up
    // without a test, as read_header refuses top-down icons.
    if (!and_mask.empty() && !has_alpha) {
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* row = and_mask.data() + (height - 1 - y) * mask_stride;
            std::uint32_t* out = image.pixels.data() + y * width;
            for (std::size_t x = 0; x < width; ++x) {
                // A set bit clears colour and alpha together, leaving a fully transparent pixel.
                if (palette_index(row, x, 1) != 0) out[x] = 0;
            }
        }
    }
    return image;
}

DibSize peek_icon_dib_size(ByteSpan dib) {
    ByteReader r(dib);
    if (r.u32() < kInfoHeaderSize)
        throw ParseError(DecodeError::unsupported_header, "information header under 40 bytes");
    const std::int64_t width = r.i32();
    const std::int64_t height = r.i32();
    // No sign, parity or limit is checked here: 65 gives 32 and -64 gives -32, while read_dib
    // would refuse both heights for an icon.
    return {width, height / 2};
}

}  // namespace ui
