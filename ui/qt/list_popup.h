// The drop-down list of a combo box: a frameless popup under the control that shows the
// items, follows the pointer and the arrow keys, and hands a pick or a dismissal to the
// control model.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include "ui/window.h"

namespace ui::qt {

class ListPopup : public QWidget {
  public:
    explicit ListPopup(Window& window);

    // Shows the list of `combo`, whose place on the screen is `control`: right under it,
    // so that the two are total_height pixels tall in all, or above it where the screen
    // ends too soon below.
    void open(const Control& combo, const QRect& control);
    static constexpr int total_height = 160;
    // Hides the list after the model closed it; tells the model nothing.
    void dismiss();
    int highlight() const { return highlight_; }
    int row_height() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int row_at(QPoint p) const;
    void set_highlight(int row);

    Window& window_;
    QStringList items_;
    QFont font_;
    QColor background_;
    QColor text_;
    int highlight_ = -1;
    bool dismissed_by_model_ = false;
    // The pointer has pressed or moved inside the list since it opened; until then the
    // release of the press that opened it picks nothing.
    bool pointer_inside_ = false;
};

}  // namespace ui::qt
