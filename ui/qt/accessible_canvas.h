// The canvas as assistive technology sees it: a client area whose children are the
// controls the model exposes, in its reading order, each with its own interface; and the
// news the model finds between what was last told and now (shown and hidden controls, new
// captions such as the verdict, list items, states, the focus), sent as Qt's events once
// the handler that changed it has run.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <unordered_map>

#include "ui/accessibility.h"
#include "ui/window.h"

namespace ui::qt {

class Canvas;

// Lets Qt find the interface below for every canvas; idempotent.
void install_accessibility();

// Tells the canvas's interface, if assistive technology is listening, that the model
// changed; the news is sent once the event loop is free again.
void announce_changes(Canvas& canvas);

class AccessibleCanvas : public QAccessibleWidget {
  public:
    AccessibleCanvas(Canvas& canvas, Window& window);
    ~AccessibleCanvas() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Queues one comparison of the model with what was last told.
    void model_changed();
    // Compares now and sends an event for every piece of news.
    void send_changes();

    // The interface of one control, made on first use and kept while the canvas lives.
    QAccessibleInterface* interface_of(const Control& c) const;

  private:
    void send(const AccessibleChange& change);

    Canvas& canvas_;
    Window& window_;
    mutable std::unordered_map<const Control*, QAccessible::Id> interfaces_;
    AccessibleSnapshot told_;
    bool queued_ = false;
};

}  // namespace ui::qt
