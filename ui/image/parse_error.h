// The error a parser raises inside when its input cannot be read: which fault it met, and
// a message for people. Public decoders turn it into an empty result at their boundary
// (decoded.h).
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string_view>

namespace ui {

// The faults the decoders tell apart.
enum class DecodeError {
    none,                     // not an error: the input decodes
    truncated,                // the data ends before what it declares
    bad_signature,            // the data does not begin as its format does
    bad_offset,               // an offset or size puts data past the end or into the headers
    unsupported_header,       // a header version the reader does not read
    unsupported_compression,  // a compression the reader does not decode
    unsupported_bit_depth,    // a pixel depth the reader does not decode
    bad_header_field,         // a header field holds a value its format does not allow
    empty_image,              // an image with a side of zero or less
    too_large,                // an image or a size beyond the decoders' limits
    bad_colour_table,         // a colour table missing, or larger than the pixel depth allows
    no_image,                 // a directory without entries, an animation without frames
    bad_record,               // a record or block its format does not have at that place
    bad_lzw_data,             // compressed GIF pixels that do not decode to the frame
    damaged_png,              // PNG data libpng refuses; its own message says why
    out_of_memory,            // memory ran out while decoding
};

// The error's name as test tables and corpus manifests write it: "truncated", "none".
std::string_view error_name(DecodeError error);
// What the error means, for people.
std::string_view describe(DecodeError error);
// Writes the error's name.
std::ostream& operator<<(std::ostream& out, DecodeError error);

class ParseError : public std::runtime_error {
  public:
    // The message is the description of the kind, followed by the detail when there is
    // one: which field, or a library's own words.
    explicit ParseError(DecodeError kind, std::string_view detail = {});

    DecodeError kind() const { return kind_; }

  private:
    DecodeError kind_;
};

}  // namespace ui
