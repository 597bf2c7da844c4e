// The words assistive technology speaks for a control: its caption where it shows one,
// the current item of a list, and otherwise the name its definition gives it.
#pragma once

#include <QString>

#include "ui/control.h"

namespace ui::qt {

// What the control is called: its caption, a list's current item, or its given name.
QString spoken_name(const Control& c);
// What it is for, where its name does not say so; often empty.
QString spoken_description(const Control& c);
// Whether a screen reader is told of it at all.
bool speaks(const Control& c);

}  // namespace ui::qt
