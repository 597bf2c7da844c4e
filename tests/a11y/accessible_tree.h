// Reading the canvas the way a screen reader does: its accessible interface, the children
// it lists, and a child found by role and spoken name.
#pragma once

#include <QAccessible>
#include <QString>
#include <ostream>
#include <vector>

#include "painted_window.h"

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace a11y_testing {

QAccessibleInterface* canvas_interface(paint_testing::PaintedWindow& pw);
std::vector<QAccessibleInterface*> children(QAccessibleInterface* parent);
// The one child of that role and name; null when there is none, a test failure when
// there are several.
QAccessibleInterface* find(QAccessibleInterface* parent, QAccessible::Role role,
                           const QString& name);
// Children of a role, in the order listed.
std::vector<QAccessibleInterface*> of_role(QAccessibleInterface* parent, QAccessible::Role role);
// The verdict label: the static text described as the judgement.
QAccessibleInterface* verdict(QAccessibleInterface* parent);
// Performs an action the interface offers; fails the test if it offers none of that name.
void act(QAccessibleInterface* iface, const QString& action);

}  // namespace a11y_testing
