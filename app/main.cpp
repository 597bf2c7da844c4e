// The program's entry: builds the main window from its definition, runs the
// window-created handler, shows the window centred and runs the event loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "app/window_definition.h"
#include "assets/embedded.h"
#include "ui/image/image.h"
#include "ui/qt/main_frame.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_services.h"
#include "ui/random_source.h"

namespace {

bool starting_up = true;
QtMessageHandler qt_default_handler = nullptr;

// Qt ends the process when no display can be opened; it then says something about
// reinstalling. Say plainly what is missing instead.
void message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && starting_up) {
        std::fputs(
            "闪图坊 needs a graphical desktop: no display could be opened.\n"
            "闪图坊需要图形桌面：无法打开显示。\n",
            stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (qt_default_handler) qt_default_handler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    qt_default_handler = qInstallMessageHandler(message_handler);
    // No style is set: the push button, check boxes and list look as the desktop's own do.
    QApplication application(argc, argv);
    starting_up = false;
    // Lets a Wayland desktop match the window to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.shantufang.Shantufang"));

    ui::ClockRandom random;
    app::MainWindow main_window(random);
    ui::qt::MainFrame frame(main_window.window());

    // The one place where the window meets the desktop: Qt's services run its clock,
    // timers, question and close; the canvas shows it.
    ui::qt::QtServices services;
    services.close_with(frame);
    main_window.window().connect(services, frame.canvas());

    const QImage icon = ui::qt::to_qimage(ui::decode_icon(assets::window_icon()));
    // The application's icon: the main window's, and the exit question's.
    if (!icon.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    frame.canvas().set_hand_cursor(ui::decode_cursor(assets::hand_cursor()));

    // The window-created handler runs before the window is first shown.
    main_window.create();
    frame.show_centred({app::outer_width, app::outer_height});
    return QApplication::exec();
}
