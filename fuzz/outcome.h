// What a fuzz target's decoder makes of one input: DecodeError::none when it decodes, or
// the error that stops it. Each target defines it; the replay driver checks it against
// the expectations written beside the committed corpus.
#pragma once

#include "ui/image/image.h"
#include "ui/image/parse_error.h"

namespace fuzz {

ui::DecodeError outcome(ui::ByteSpan input);

}  // namespace fuzz
