// Painting the model and translating input for it.
#include "ui/qt/canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "ui/draw_commands.h"
#include "ui/qt/accessible_canvas.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {

// Stands between Qt and the window model. Mouse, key and focus events become model calls in canvas
// coordinates, and the model answers through the View callbacks, which schedule repaints, open or
// close the popup, or announce accessibility news. No painted copy is kept: paintEvent() asks for
// the draw commands of the dirty rectangle and has the control painter execute them.
Canvas::Canvas(Window& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      painter_(window, *this),
      popup_(window),
      hand_(Qt::PointingHandCursor) {
    setFixedSize(window.client_width(), window.client_height());
    // Qt then skips clearing the background, so the draw commands have to cover the whole dirty
    // area or old pixels remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held and the model could not follow
    // hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    install_accessibility();
}

Canvas::~Canvas() {
    // An open list goes quietly: the model and this canvas are going too.
    popup_.dismiss();
}

void Canvas::set_hand_cursor(const Cursor& cursor) {
    const QImage image = to_qimage(cursor.image);
    // Takes effect at the next set_pointer(); a cursor already showing is not replaced.
    hand_ = image.isNull() ? QCursor(Qt::PointingHandCursor)
                           : QCursor(QPixmap::fromImage(image), cursor.hot_x, cursor.hot_y);
}

void Canvas::invalidate(const Rect& area) {
    // update() only schedules, so several areas invalidated in one handler can be merged into one
    // later paintEvent().
    update(to_qrect(area));
}

void Canvas::reader_view_changed() {
    announce_changes(*this);
}

void Canvas::pictures_changed() {
    // The window runs the animations and keeps the scalings; the repaints come through
    // invalidate().
}

void Canvas::list_opened(const Control& combo) {
    const QRect r = to_qrect(window_.client_rect(combo));
    // The popup is a window of its own, hence global coordinates for the combo box's place.
    popup_.open(combo, QRect(mapToGlobal(r.topLeft()), r.size()));
}

void Canvas::list_closed() {
    popup_.dismiss();
}

void Canvas::list_highlight_changed() {
    popup_.update();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter_.execute(painter,
                     draw_commands(window_, {dirty.x(), dirty.y(), dirty.width(), dirty.height()},
                                   ControlPainter::measurer()));
}

void Canvas::set_pointer(QPoint p) {
    if (window_.pointer_at({p.x(), p.y()}) == Pointer::hand) {
        setCursor(hand_);
    } else {
        unsetCursor();
    }
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    window_.press({p.x(), p.y()});
    // Asked after the press, which may have changed what lies under the pointer.
    set_pointer(p);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    window_.release({p.x(), p.y()});
    set_pointer(p);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    window_.move({p.x(), p.y()});
    set_pointer(p);
}

void Canvas::leaveEvent(QEvent* event) {
    // No move event reports a position outside the widget, so the model must be told separately
    // that the pointer has gone.
    window_.pointer_left();
    QWidget::leaveEvent(event);
}

bool Canvas::key_to_model(int qt_key, bool auto_repeat) {
    const std::optional<Key> k = key_of(qt_key);
    // False lets keyPressEvent() hand an unmapped key to QWidget, which passes it on to the
    // parent.
    if (!k) return false;
    window_.key(*k, auto_repeat);
    return true;
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    if (!key_to_model(event->key(), event->isAutoRepeat())) QWidget::keyPressEvent(event);
}

bool Canvas::event(QEvent* event) {
    // Tab and Backtab belong to the model's focus order, not to Qt's.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            key_to_model(key->key(), key->isAutoRepeat());
            // Reported as handled whatever the model did with it, since QWidget::event() would use
            // the key to move Qt's focus.
            return true;
        }
    }
    return QWidget::event(event);
}

bool Canvas::focusNextPrevChild(bool) {
    return false;
}

void Canvas::focusInEvent(QFocusEvent* event) {
    window_.set_focused(true);
    QWidget::focusInEvent(event);
}

void Canvas::focusOutEvent(QFocusEvent* event) {
    window_.set_focused(false);
    QWidget::focusOutEvent(event);
}

}  // namespace ui::qt
