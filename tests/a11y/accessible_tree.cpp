// Screen-reader style access to the canvas for the tests.
#include "accessible_tree.h"

#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>

namespace a11y_testing {

QAccessibleInterface* canvas_interface(paint_testing::PaintedWindow& pw) {
    // Qt owns the returned interface through its accessibility cache, so callers must not delete
    // it.
    return QAccessible::queryAccessibleInterface(&pw.canvas());
}

std::vector<QAccessibleInterface*> children(QAccessibleInterface* parent) {
    std::vector<QAccessibleInterface*> out;
    // The pointers are borrowed, and find and of_role dereference each one unchecked, so child(i)
    // has to be non-null for every index below childCount().
    for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->child(i));
    return out;
}

QAccessibleInterface* find(QAccessibleInterface* parent, QAccessible::Role role,
                           const QString& name) {
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* c : children(parent)) {
        if (c->role() != role || c->text(QAccessible::Name) != name) continue;
        // EXPECT rather than ASSERT, which cannot be used in a function returning a value. The
        // loop goes on, so three matches record two failures and the last match is returned.
        EXPECT_EQ(found, nullptr) << "two children named " << name.toStdString();
        found = c;
    }
    return found;
}

std::vector<QAccessibleInterface*> of_role(QAccessibleInterface* parent, QAccessible::Role role) {
    std::vector<QAccessibleInterface*> out;
    for (QAccessibleInterface* c : children(parent)) {
        if (c->role() == role) out.push_back(c);
    }
    return out;
}

QAccessibleInterface* verdict(QAccessibleInterface* parent) {
    // Unlike find, this stops at the first match and does not report a second one.
    for (QAccessibleInterface* c : of_role(parent, QAccessible::StaticText)) {
        if (c->text(QAccessible::Description) == QStringLiteral("判定")) return c;
    }
    return nullptr;
}

void act(QAccessibleInterface* iface, const QString& action) {
    // A failed ASSERT returns from act only; the calling test runs on.
    ASSERT_NE(iface, nullptr);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr) << iface->text(QAccessible::Name).toStdString();
    ASSERT_TRUE(actions->actionNames().contains(action))
        << iface->text(QAccessible::Name).toStdString() << " offers no " << action.toStdString();
    actions->doAction(action);
    // Handles events the action left queued, so the caller's next check sees their effects.
    QApplication::processEvents();
}

}  // namespace a11y_testing
