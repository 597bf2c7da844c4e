// The Windows program's resource numbers and names, shared by its resource script, its code
// and (read by packaging/windows/make_packages.cmake) its installer.
#pragma once

// The program's icon: Explorer shows the first icon of a program, the window loads it.
#define PROGRAM_ICON 1

// Who publishes the program: its version information, the installer's and the uninstall
// entry Windows lists all name this one publisher.
#define PROGRAM_PUBLISHER "闪图坊开发者"

// The named mutex the program holds while it runs, in every session of the machine: the
// installer and the uninstaller look for it and ask for the game to be closed before they
// replace or remove its files.
#define PROGRAM_RUNNING_MUTEX L"Global\\shantufang-running"
