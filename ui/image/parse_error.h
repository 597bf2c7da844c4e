// The error a parser raises inside when its input cannot be read; public decoders
// catch it at their boundary and return an empty result instead.
#pragma once

#include <stdexcept>

namespace ui {

class ParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ui
