// The main window's frame around the canvas.
#include "ui/qt/main_frame.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/qt_convert.h"

namespace ui::qt {

// Wraps the canvas in a fixed-size top-level window and centres it on the primary screen. The
// canvas sets the client size and takes the keyboard focus for the frame, so it must have its
// final size when its constructor ends.
MainFrame::MainFrame(Window& window)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      canvas_(window, this) {
    setWindowTitle(display_text(window.title()));
    setFixedSize(canvas_.size());
    canvas_.move(0, 0);
    setFocusProxy(&canvas_);
}

QPoint MainFrame::centred(QSize screen, QSize outer) {
    // A frame of 806 by 625 on a 1920 by 1080 screen lands at 557, 227.
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
}

void MainFrame::show_centred(QSize outer) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        // The primary screen need not start at 0, 0, so its corner is added.
        move(g.topLeft() + centred(g.size(), outer));
    }
    show();
    raise();
    activateWindow();
    canvas_.setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui::qt
