// Painting the model and translating input for it.
#include "ui/qt/canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "ui/paint_order.h"
#include "ui/qt/accessible_canvas.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {
namespace {

// Controls whose looks change under the pointer.
bool shows_hover(const Control* c) {
    return c && (c->kind() == Kind::push_button || c->kind() == Kind::check_box ||
                 c->kind() == Kind::combo_box);
}

}  // namespace

Canvas::Canvas(Window& window, QWidget* parent)
    : QWidget(parent),
      window_(window),
      animator_(window),
      painter_(window, *this, cache_),
      popup_(window),
      hand_(Qt::PointingHandCursor) {
    setFixedSize(window.client_width(), window.client_height());
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    hand_ = image.isNull() ? QCursor(Qt::PointingHandCursor)
                           : QCursor(QPixmap::fromImage(image), cursor.hot_x, cursor.hot_y);
}

void Canvas::invalidate(const Rect& area) {
    update(to_qrect(area));
    announce_changes(*this);
}

void Canvas::pictures_changed() {
    animator_.refresh();
    cache_.forget_hidden(window_);
}

void Canvas::list_opened(const Control& combo) {
    const QRect r = to_qrect(window_.client_rect(combo));
    popup_.open(combo, QRect(mapToGlobal(r.topLeft()), r.size()));
}

void Canvas::list_closed() {
    popup_.dismiss();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    const ControlPainter::Cues cues{hovered_, hasFocus(), keyboard_used_};
    const PaintOrder order = paint_order(
        window_, {dirty.x(), dirty.y(), dirty.width(), dirty.height()}, &fills_its_place);
    for (const Rect& bare : order.bare) {
        painter.fillRect(to_qrect(bare), palette().color(QPalette::Window));
    }
    for (const PaintStep& step : order.steps) {
        painter.save();
        painter.setClipRect(to_qrect(step.clip));
        painter_.paint(painter, *step.control, to_qrect(step.place), cues);
        painter.restore();
    }
}

void Canvas::track_pointer(QPoint p) {
    const Control* under = window_.control_at({p.x(), p.y()});
    if (under && under->looks.hand_cursor) {
        setCursor(hand_);
    } else {
        unsetCursor();
    }
    set_hovered(under);
}

void Canvas::set_hovered(const Control* c) {
    if (c == hovered_) return;
    if (shows_hover(hovered_)) window_.invalidate(*hovered_);
    hovered_ = c;
    if (shows_hover(hovered_)) window_.invalidate(*hovered_);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    window_.press({p.x(), p.y()});
    track_pointer(p);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    window_.release({p.x(), p.y()});
    track_pointer(p);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    window_.move({p.x(), p.y()});
    track_pointer(p);
}

void Canvas::leaveEvent(QEvent* event) {
    set_hovered(nullptr);
    QWidget::leaveEvent(event);
}

bool Canvas::key_to_model(int qt_key, bool auto_repeat) {
    Key k;
    switch (qt_key) {
        case Qt::Key_Tab:
            k = Key::tab;
            break;
        case Qt::Key_Backtab:
            k = Key::backtab;
            break;
        case Qt::Key_Space:
            k = Key::space;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            k = Key::enter;
            break;
        case Qt::Key_Escape:
            k = Key::escape;
            break;
        case Qt::Key_Up:
            k = Key::up;
            break;
        case Qt::Key_Down:
            k = Key::down;
            break;
        default:
            return false;
    }
    // A held key repeats movement, never a click or a close.
    if (auto_repeat && (k == Key::space || k == Key::enter || k == Key::escape)) return true;
    if (k != Key::escape && k != Key::enter && !keyboard_used_) {
        keyboard_used_ = true;
        if (window_.focus()) window_.invalidate(*window_.focus());
    }
    window_.key(k);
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
            return true;
        }
    }
    return QWidget::event(event);
}

bool Canvas::focusNextPrevChild(bool) {
    return false;
}

void Canvas::focusInEvent(QFocusEvent* event) {
    if (window_.focus()) window_.invalidate(*window_.focus());
    QWidget::focusInEvent(event);
}

void Canvas::focusOutEvent(QFocusEvent* event) {
    if (window_.focus()) window_.invalidate(*window_.focus());
    QWidget::focusOutEvent(event);
}

}  // namespace ui::qt
