// The combo box's popup list.
#include "ui/qt/list_popup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "ui/qt/font_for.h"
#include "ui/qt/qt_convert.h"

namespace ui::qt {

namespace {
constexpr int frame_width = 1;
constexpr int text_indent = 3;
}  // namespace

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
    pointer_inside_ = false;

    const int height = std::max(total_height - control.height(), row_height() + 2 * frame_width);
    QRect area(control.left(), control.bottom() + 1, control.width(), height);
    if (const QScreen* screen = QGuiApplication::screenAt(control.center())) {
        const QRect avail = screen->availableGeometry();
        if (area.bottom() > avail.bottom() && control.top() - height >= avail.top()) {
            area.moveBottom(control.top() - 1);
        }
    }
    setGeometry(area);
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
    if (!rect().contains(p)) return -1;
    const int row = (p.y() - frame_width) / std::max(1, row_height());
    return p.y() >= frame_width && row < items_.size() ? row : -1;
}

void ListPopup::forward_key(Key k) {
    window_.key(k);
    update();
}

void ListPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setFont(font_);
    const int h = row_height();
    const QPalette& pal = palette();
    for (int row = 0; row < items_.size(); ++row) {
        const QRect r(frame_width, frame_width + row * h, width() - 2 * frame_width, h);
        const bool lit = row == window_.list_highlight();
        if (lit) p.fillRect(r, pal.color(QPalette::Active, QPalette::Highlight));
        p.setPen(lit ? pal.color(QPalette::Active, QPalette::HighlightedText) : text_);
        p.drawText(r.adjusted(text_indent, 0, -text_indent, 0),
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
    pointer_inside_ = true;
    if (event->button() == Qt::LeftButton) {
        window_.highlight_item(row_at(event->position().toPoint()));
        update();
    }
}

void ListPopup::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) return;
    pointer_inside_ = true;
    const int row = row_at(at);
    if (row >= 0 && row != window_.list_highlight()) {
        window_.highlight_item(row);
        update();
    }
}

void ListPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pointer_inside_) return;
    const int row = row_at(event->position().toPoint());
    if (row >= 0) window_.choose_item(row);
}

void ListPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            forward_key(Key::up);
            break;
        case Qt::Key_Down:
            forward_key(Key::down);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            forward_key(Key::enter);
            break;
        case Qt::Key_Space:
            forward_key(Key::space);
            break;
        case Qt::Key_Escape:
            forward_key(Key::escape);
            break;
        case Qt::Key_Tab:
            forward_key(Key::tab);
            break;
        case Qt::Key_Backtab:
            forward_key(Key::backtab);
            break;
        default:
            break;
    }
}

void ListPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Dismissed by Qt (a press outside, the window going): the model closes its list too.
    if (!dismissed_by_model_) window_.close_list();
    dismissed_by_model_ = false;
}

}  // namespace ui::qt
