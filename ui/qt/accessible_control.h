// One control of the model as Qt's accessibility sees it: the model's description of it
// (ui/accessibility.h) in Qt's roles, texts, states and action names, and its actions
// posted to run, as the model performs them, once the event loop is free.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <vector>

#include "ui/accessibility.h"
#include "ui/window.h"

namespace ui::qt {

class Canvas;

// The model's roles, states and actions in Qt's terms.
QAccessible::Role qt_role(Role role);
QAccessible::State qt_states(const AccessibleStates& states);
QString qt_action_name(AccessibleAction action);

// What a control and a list's item answer alike: no object, no text to set, no key
// bindings, their window the canvas's, and the action interface as their one extra.
class AccessibleModelPart : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // `canvas` is the widget that shows the window; both outlive this interface.
    AccessibleModelPart(Window& window, Canvas& canvas) : window_(window), canvas_(canvas) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  protected:
    Window& window_;
    Canvas& canvas_;
};

class AccessibleControl : public AccessibleModelPart {
  public:
    AccessibleControl(Window& window, Canvas& canvas, const Control& control);
    ~AccessibleControl() override;
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    const Control& control() const { return control_; }

    // --- QAccessibleInterface ------------------------------------------------------
    QAccessibleInterface* parent() const override;
    // A list's children are its items.
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // --- QAccessibleActionInterface ------------------------------------------------
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

  private:
    const Control& control_;
    mutable std::vector<QAccessible::Id> items_;  // made as they are asked for
};

// One item of a list: its name, whether it is the current item, whether it can be picked
// and whether its row shows; its press picks it, as the model picks for a reader.
class AccessibleListItem : public AccessibleModelPart {
  public:
    AccessibleListItem(Window& window, Canvas& canvas, AccessibleControl& list, int item);

    // --- QAccessibleInterface ------------------------------------------------------
    QAccessibleInterface* parent() const override { return &list_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    // Its row in the open list's popup; none while the list is closed.
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    // --- QAccessibleActionInterface ------------------------------------------------
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

  private:
    // The model's description of the item, or none once the list has fewer items.
    const AccessibleItem* described(AccessibleInfo& info) const;

    AccessibleControl& list_;
    const int item_;
};

}  // namespace ui::qt
