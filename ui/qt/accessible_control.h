// What assistive technology learns about one control of the model: its role, name, state
// and place on the screen, and the actions it offers (press, toggle, open the list), which
// act through the pointer rule as a click on the control's centre would.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>

#include "ui/window.h"

class QWidget;

namespace ui::qt {

class AccessibleControl : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // `canvas` is the widget that shows the window; both outlive this interface.
    AccessibleControl(Window& window, QWidget& canvas, const Control& control);

    const Control& control() const { return control_; }

    // --- QAccessibleInterface ------------------------------------------------------
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // --- QAccessibleActionInterface ------------------------------------------------
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Presses and releases the left button at the control's centre, if the pointer rule
    // gives that point to this control.
    static void click_centre(Window& window, const Control& control);

    Window& window_;
    QWidget& canvas_;
    const Control& control_;
};

}  // namespace ui::qt
