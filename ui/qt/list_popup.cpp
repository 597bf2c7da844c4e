// The combo box's popup list.
#include "ui/qt/list_popup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "ui/list_layout.h"
#include "ui/qt/font_for.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {

ListPopup::ListPopup(Window& window)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), window_(window) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The press that dismisses the list goes nowhere else, as the model expects.
    setAttribute(Qt::WA_NoMouseReplay);
}

int ListPopup::row_height() const {
    return QFontMetrics(font_).height();
}

void ListPopup::open(const Control& combo, const QRect& control) {
    items_.clear();
    for (const Text& item : combo.items()) items_ << display_text(item);
    font_ = font_for(combo.looks.font);
    background_ = combo.looks.background ? to_qcolor(*combo.looks.background)
                                         : palette().color(QPalette::Base);
    text_ = to_qcolor(combo.text_colour());
    dismissed_by_model_ = false;

    const QScreen* screen = QGuiApplication::screenAt(control.center());
    // Without a screen there (off every screen) nothing moves it above.
    const Rect work = screen ? to_rect(screen->availableGeometry()) : Rect{0, 0, 1 << 20, 1 << 20};
    setGeometry(to_qrect(
        ListLayout::place(to_rect(control), row_height(), work, ListLayout::total_height)));
    show();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
    update();
}

void ListPopup::dismiss() {
    if (!isVisible()) return;
    dismissed_by_model_ = true;
    hide();
}

int ListPopup::row_at(QPoint p) const {
    return ListLayout::row_at({p.x(), p.y()}, to_rect(rect()), row_height(),
                              static_cast<int>(items_.size()));
}

void ListPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setFont(font_);
    const int h = row_height();
    const QPalette& pal = palette();
    for (int row = 0; row < items_.size(); ++row) {
        const QRect r = to_qrect(ListLayout::row_rect(row, width(), h));
        const bool lit = row == window_.list_highlight();
        if (lit) p.fillRect(r, pal.color(QPalette::Active, QPalette::Highlight));
        p.setPen(lit ? pal.color(QPalette::Active, QPalette::HighlightedText) : text_);
        p.drawText(r.adjusted(ListLayout::text_indent, 0, -ListLayout::text_indent, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, items_[row]);
    }
    p.setPen(pal.color(QPalette::Shadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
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
    if (rect().contains(at)) window_.list_pointer_moved(row_at(at));
}

void ListPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    window_.list_pointer_released(row_at(event->position().toPoint()));
}

void ListPopup::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<Key> k = key_of(event->key())) window_.key(*k, event->isAutoRepeat());
}

void ListPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Dismissed by Qt (a press outside, the window going): the model closes its list too.
    if (!dismissed_by_model_) window_.close_list();
    dismissed_by_model_ = false;
}

}  // namespace ui::qt
