// The combo box's popup list.
#include "ui/qt/list_popup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "ui/draw_commands.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {

// Shows the open list of window_ in a popup widget and turns pointer and key events into calls on
// window_. No row or highlight is stored here: painting, hit testing and row_on_screen each fetch
// window_.open_list() again and lay the rows out from the widget's own rect, so they agree. The
// one state kept is dismissed_by_model_, by which hideEvent tells a hide asked for by dismiss()
// from one that Qt began.
ListPopup::ListPopup(Window& window)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint),
      window_(window),
      painter_(window, *this) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The press that dismisses the list goes nowhere else, as the model expects.
    setAttribute(Qt::WA_NoMouseReplay);
}

int ListPopup::row_height() const {
    const Control* combo = window_.open_list();
    // The height stays positive with no list open.
    return combo ? list_row_height(window_, *combo, ControlPainter::measurer()) : 1;
}

void ListPopup::open(const Control& combo, const QRect& control) {
    dismissed_by_model_ = false;

    // The control's centre picks the screen, so a combo box lying across two screens opens its
    // list on the one that holds its middle.
    const QScreen* screen = QGuiApplication::screenAt(control.center());
    // Without a screen there (off every screen) nothing moves it above.
    const Rect work = screen ? to_rect(screen->availableGeometry()) : Rect{0, 0, 1 << 20, 1 << 20};
    setGeometry(to_qrect(
        list_place(window_, combo, to_rect(control), work, 1, ControlPainter::measurer())));
    show();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
    update();
}

void ListPopup::dismiss() {
    // Hiding a hidden widget brings no hideEvent, so the flag would stay set until the next
    // open().
    if (!isVisible()) return;
    // Set before hide(), which runs hideEvent before it returns; set later, hideEvent would call
    // close_list() for a list the model has already closed.
    dismissed_by_model_ = true;
    hide();
}

QRect ListPopup::row_on_screen(int row) const {
    const Control* combo = window_.open_list();
    if (!combo || !isVisible() || row < 0) return {};
    // These rows are relative to the popup's own corner, hence mapToGlobal below.
    const std::vector<Rect> rows =
        list_rows(window_, *combo, to_rect(rect()), ControlPainter::measurer());
    if (row >= static_cast<int>(rows.size())) return {};
    const QRect r = to_qrect(rows[static_cast<std::size_t>(row)]);
    return {mapToGlobal(r.topLeft()), r.size()};
}

int ListPopup::row_at(QPoint p) const {
    const Control* combo = window_.open_list();
    return combo ? list_row_at(window_, *combo, {p.x(), p.y()}, to_rect(rect()),
                               ControlPainter::measurer())
                 : -1;
}

void ListPopup::paintEvent(QPaintEvent*) {
    const Control* combo = window_.open_list();
    if (!combo) return;
    QPainter p(this);
    painter_.execute(p,
                     list_commands(window_, *combo, to_rect(rect()), ControlPainter::measurer()));
}

void ListPopup::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);  // a press outside closes the popup
        return;
    }
    if (event->button() == Qt::LeftButton) {
        window_.list_pointer_pressed(row_at(event->position().toPoint()));
    }
}

void ListPopup::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // An open popup grabs the mouse, so moves outside it arrive here too and are dropped.
    if (rect().contains(at)) window_.list_pointer_moved(row_at(at));
}

void ListPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Unlike a move, a release outside the list is passed on as well, with the row that row_at
    // gives there.
    window_.list_pointer_released(row_at(event->position().toPoint()));
}

void ListPopup::keyPressEvent(QKeyEvent* event) {
    // QWidget's own handler is not called: it would close a popup on Escape, while here Escape
    // goes to window_ like the other keys.
    if (const std::optional<Key> k = key_of(event->key())) window_.key(*k, event->isAutoRepeat());
}

void ListPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Dismissed by Qt (a press outside, the window going): the model closes its list too.
    if (!dismissed_by_model_) window_.close_list();
    dismissed_by_model_ = false;
}

}  // namespace ui::qt
