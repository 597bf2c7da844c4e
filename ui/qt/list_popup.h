// The drop-down list of a combo box: a frameless popup window placed by the model's list
// layout, which paints the items and the window's highlight and forwards the pointer and
// the keys to the window, which keeps the list's state and decides what they do.
#pragma once

#include <QWidget>

#include "ui/qt/control_painter.h"
#include "ui/window.h"

namespace ui::qt {

class ListPopup : public QWidget {
  public:
    explicit ListPopup(Window& window);

    // Shows the list of `combo`, whose place on the screen is `control`.
    void open(const Control& combo, const QRect& control);
    // Hides the list after the model closed it; tells the model nothing.
    void dismiss();
    int row_height() const;
    // Where row `row` of the open list lies on the screen; empty while the list is closed
    // or for a row it does not show.
    QRect row_on_screen(int row) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int row_at(QPoint p) const;

    Window& window_;
    ControlPainter painter_;
    bool dismissed_by_model_ = false;
};

}  // namespace ui::qt
