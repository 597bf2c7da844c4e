// Checks a group of 37 pictures of 300 × 300 against the stored layout, field by field.
#pragma once

#include "ui/image/image.h"

namespace fixture {

// Adds a test failure for every field, reserved area, mask bit, empty grid cell or trailing
// byte that differs from the stored group's.
void expect_stored_layout(ui::ByteSpan group);

}  // namespace fixture
