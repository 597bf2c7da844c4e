// The Windows program's entry: says that the program runs, builds the main window from its
// definition, runs the window-created handler, shows the window centred and runs the
// message loop.
#include <windows.h>

#include "app/main_window.h"
#include "app/resources.h"
#include "assets/embedded.h"
#include "ui/image/image.h"
#include "ui/random_source.h"
#include "ui/win32/main_frame.h"
#include "ui/win32/win32_services.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Held until the process ends, however it ends: while it exists, the installer and the
    // uninstaller leave the program's files alone. A second copy of the game may run; it
    // opens the same mutex.
    [[maybe_unused]] const HANDLE running = CreateMutexW(nullptr, FALSE, PROGRAM_RUNNING_MUTEX);

    ui::ClockRandom random;
    app::MainWindow main_window(random);
    ui::win32::MainFrame frame(main_window.window());
    if (!frame.hwnd()) return 1;

    // The one place where the window meets the system: the Win32 services run its clock,
    // timers, question and close; the canvas shows it.
    ui::win32::Win32Services services;
    services.close_with(frame.hwnd());
    main_window.window().connect(services, frame.canvas());

    frame.set_icon(PROGRAM_ICON);
    frame.canvas().set_hand_cursor(ui::decode_cursor(assets::hand_cursor()));

    // The window-created handler runs before the window is first shown.
    main_window.create();
    frame.show_centred();

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
