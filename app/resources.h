// The Windows program's resource numbers, shared by its resource script and its code.
#pragma once

// The program's icon: Explorer shows the first icon of a program, the window loads it.
#define PROGRAM_ICON 1
