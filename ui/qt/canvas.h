// The client area of the window and the model's view: paints the control model in the paint
// order (ui/paint_order.h) and turns Qt's mouse, keyboard and focus events into model input.
// It also owns the popup window that shows the open list.
#pragma once

#include <QCursor>
#include <QPoint>
#include <QWidget>
#include <vector>

#include "ui/image/image.h"
#include "ui/qt/control_painter.h"
#include "ui/qt/list_popup.h"
#include "ui/view.h"
#include "ui/window.h"

namespace ui::qt {

class Canvas : public QWidget, public View {
  public:
    explicit Canvas(Window& window, QWidget* parent = nullptr);
    ~Canvas() override;

    // The pointer shown over controls that ask for the hand; a stock hand if empty.
    void set_hand_cursor(const Cursor& cursor);

    // --- The view the window tells ---------------------------------------------------
    void invalidate(const Rect& area) override;
    void pictures_changed() override;
    void list_opened(const Control& combo) override;
    void list_closed() override;
    void list_highlight_changed() override;
    void reader_view_changed() override;

    // The control model this canvas shows.
    Window& model() const { return window_; }
    ListPopup& popup() { return popup_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // The pointer's shape over the control under `p`.
    void set_pointer(QPoint p);
    bool key_to_model(int qt_key, bool auto_repeat);

    Window& window_;
    ControlPainter painter_;
    ListPopup popup_;
    QCursor hand_;
};

}  // namespace ui::qt
