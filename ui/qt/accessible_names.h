// The words assistive technology speaks for a control: its caption where it shows one, the
// current item of a list, and for the game's controls that show no words of their own
// (the question picture, the tiles, the fingerprint, the logo) a name given here.
#pragma once

#include <QString>

#include "ui/control.h"

namespace ui::qt {

// What the control is called: its caption, a list's current item, or a given name.
QString spoken_name(const Control& c);
// What it is for, where its name does not say so; often empty.
QString spoken_description(const Control& c);
// Whether it has anything to say at all: a transparent label without caption or given
// name is only an area for the pointer, and group boxes and timers say nothing.
bool speaks(const Control& c);

}  // namespace ui::qt
