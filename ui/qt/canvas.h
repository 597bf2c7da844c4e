// The client area of the window and the model's view: paints the control model in the paint
// order (ui/paint_order.h) and turns Qt's mouse and keyboard input into model input. It
// also owns what only the screen needs: the popup list, the picture animations and the
// cache of scaled pictures.
#pragma once

#include <QCursor>
#include <QPoint>
#include <QWidget>
#include <vector>

#include "ui/image/image.h"
#include "ui/qt/control_painter.h"
#include "ui/qt/list_popup.h"
#include "ui/qt/picture_animator.h"
#include "ui/qt/picture_cache.h"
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

    // The control model this canvas shows.
    Window& model() const { return window_; }
    const PictureCache& picture_cache() const { return cache_; }
    const PictureAnimator& animator() const { return animator_; }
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
    // Follows the pointer: the cursor shape and the hover looks of native controls.
    void track_pointer(QPoint p);
    void set_hovered(const Control* c);
    bool key_to_model(int qt_key, bool auto_repeat);

    Window& window_;
    PictureCache cache_;
    PictureAnimator animator_;
    ControlPainter painter_;
    ListPopup popup_;
    QCursor hand_;
    const Control* hovered_ = nullptr;
    bool keyboard_used_ = false;
};

}  // namespace ui::qt
