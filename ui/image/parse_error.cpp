// Names and descriptions of the decoders' faults.
#include "parse_error.h"

#include <ostream>
#include <string>

namespace ui {

namespace {

// One table of literals serves both the short names and the sentences: error_name, describe and,
// through describe, the text of every ParseError take their words from wording(). Both views must
// point at string literals, because callers keep a view after the Wording it came from is gone.
struct Wording {
    std::string_view name;
    std::string_view description;
};

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// added without its words here.
Wording wording(DecodeError error) {
    switch (error) {
        case DecodeError::none:
            return {"none", "no error"};
        case DecodeError::truncated:
            return {"truncated", "the data ends before what it declares"};
        case DecodeError::bad_signature:
            return {"bad_signature", "the data does not begin as its format does"};
        case DecodeError::bad_offset:
            return {"bad_offset", "an offset or size puts data past the end or into the headers"};
        case DecodeError::unsupported_header:
            return {"unsupported_header", "a header version that is not supported"};
        case DecodeError::unsupported_compression:
            return {"unsupported_compression", "a compression that is not supported"};
        case DecodeError::unsupported_bit_depth:
            return {"unsupported_bit_depth", "a pixel depth that is not supported"};
        case DecodeError::bad_header_field:
            return {"bad_header_field", "a header field holds a value its format does not allow"};
        case DecodeError::empty_image:
            return {"empty_image", "an image with a side of zero or less"};
        case DecodeError::too_large:
            return {"too_large", "larger than the decoders' limits"};
        case DecodeError::bad_colour_table:
            return {"bad_colour_table", "a colour table missing or larger than the depth allows"};
        case DecodeError::no_image:
            return {"no_image", "the file holds no image"};
        case DecodeError::bad_record:
            return {"bad_record", "a record its format does not have at that place"};
        case DecodeError::bad_lzw_data:
            return {"bad_lzw_data", "compressed pixel data that does not decode to the frame"};
        case DecodeError::damaged_png:
            return {"damaged_png", "libpng refuses the PNG data"};
        case DecodeError::out_of_memory:
            return {"out_of_memory", "memory ran out while decoding"};
    }
    // Reached only by a value that matches no case, such as an integer cast to DecodeError; it
    // keeps the function from running off its end without a result.
    return {"unknown", "an unknown error"};
}

// Builds an owned string, so the detail need only live for the call. For example, too_large with
// "a side over 16384 pixels" gives "larger than the decoders' limits: a side over 16384 pixels",
// while an empty detail leaves the description alone, with no colon.
std::string message(DecodeError kind, std::string_view detail) {
    std::string text(describe(kind));
    if (!detail.empty()) text.append(": ").append(detail);
    return text;
}

}  // namespace

std::string_view error_name(DecodeError error) {
    return wording(error).name;
}

std::string_view describe(DecodeError error) {
    return wording(error).description;
}

std::ostream& operator<<(std::ostream& out, DecodeError error) {
    return out << error_name(error);
}

// The base is initialised before kind_, so the message has to be made from the parameter, not the
// member.
ParseError::ParseError(DecodeError kind, std::string_view detail)
    : std::runtime_error(message(kind, detail)), kind_(kind) {}

}  // namespace ui
