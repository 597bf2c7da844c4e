// The top-level window: fixed size, title and icon, minimise and close but no maximise,
// its client area the canvas that shows the control model.
#pragma once

#include <QIcon>
#include <QSize>
#include <QWidget>

#include "ui/qt/canvas.h"
#include "ui/window.h"

namespace ui::qt {

class MainFrame : public QWidget {
  public:
    explicit MainFrame(Window& window);

    Canvas& canvas() { return canvas_; }

    // Places the window so that a frame of `outer` size (title bar and borders included)
    // is centred on the primary screen, with integer division, then shows and activates it.
    void show_centred(QSize outer);

    // Top-left corner of a frame of `outer` size centred on a screen of `screen` size.
    static QPoint centred(QSize screen, QSize outer);

  private:
    Canvas canvas_;
};

}  // namespace ui::qt
