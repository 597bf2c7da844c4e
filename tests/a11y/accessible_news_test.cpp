// What the canvas announces to assistive technology as the game changes: the verdict's
// new text, the button's caption and enabled state, the list's new item, controls that
// appear and go, and the focus. Needs an active accessibility bridge: run under
// with_atspi.py, which provides the desktop's accessibility bus.
#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <vector>

#include "accessible_tree.h"
#include "names/controls.h"
#include "names/texts.h"
#include "painted_window.h"
#include "ui/qt/accessible_control.h"

namespace {

using a11y_testing::act;
using a11y_testing::canvas_interface;
using a11y_testing::find;
using paint_testing::PaintedWindow;

// One announcement as a screen reader receives it, read when it arrives.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString value;
    QAccessible::State changed;
};

std::vector<Heard> heard;

void listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // Only the controls of the canvas; Qt's own widgets announce their own news.
    if (!dynamic_cast<ui::qt::AccessibleControl*>(iface)) return;
    Heard h{event->type(), iface->role(), iface->text(QAccessible::Name), {}, {}};
    if (event->type() == QAccessible::ValueChanged) {
        h.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    }
    if (event->type() == QAccessible::StateChanged) {
        h.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    }
    heard.push_back(h);
}

class AccessibleNews : public testing::Test {
  protected:
    void SetUp() override {
        paint_testing::ensure_application();
        // The bridge turns active once it has reached the accessibility bus.
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus: run under with_atspi.py";
        QAccessible::installUpdateHandler(listen);
    }
    void TearDown() override { QAccessible::installUpdateHandler(nullptr); }

    // What was announced since the last call, once the event loop has run.
    static std::vector<Heard> news() {
        QApplication::processEvents();
        std::vector<Heard> out;
        out.swap(heard);
        return out;
    }
    static bool has(const std::vector<Heard>& list, QAccessible::Event type, QAccessible::Role role,
                    const QString& name) {
        return std::any_of(list.begin(), list.end(), [&](const Heard& h) {
            return h.type == type && h.role == role && h.name == name;
        });
    }
};

// The verdict label announces its new text after a wrong and after a right guess, once
// each, and the board announces nothing while nothing changes.
TEST_F(AccessibleNews, VerdictIsAnnounced) {
    PaintedWindow pw(5);
    QAccessibleInterface* canvas = canvas_interface(pw);
    const QString press = QAccessibleActionInterface::pressAction();
    act(find(canvas, QAccessible::Button, QString::fromUtf8(texts::start)), press);
    act(find(canvas, QAccessible::Button, QString::fromUtf8(texts::answer)), press);
    news();
    QTest::qWait(50);
    EXPECT_TRUE(news().empty());

    const ui::Text asked = pw[names::question_text].caption();
    int right_tile = 0;
    int wrong_tile = 0;
    for (int i = 1; i <= 9; ++i) {
        if (pw["文字" + std::to_string(i)].tag() == asked) {
            right_tile = i;
        } else {
            wrong_tile = i;
        }
    }
    ASSERT_NE(right_tile, 0);
    ASSERT_NE(wrong_tile, 0);
    const auto verdicts = [](const std::vector<Heard>& list) {
        std::vector<QString> out;
        for (const Heard& h : list) {
            if (h.type == QAccessible::NameChanged && h.role == QAccessible::StaticText) {
                out.push_back(h.name);
            }
        }
        return out;
    };
    act(find(canvas, QAccessible::Button, QStringLiteral("第%1格").arg(wrong_tile)), press);
    EXPECT_EQ(verdicts(news()), std::vector<QString>{QString::fromUtf8(texts::wrong)});
    act(find(canvas, QAccessible::Button, QStringLiteral("第%1格").arg(right_tile)), press);
    EXPECT_EQ(verdicts(news()), std::vector<QString>{QString::fromUtf8(texts::right)});
}

// The phases of a turn are announced: the button's new caption, its disabling and
// enabling, the question picture appearing and the tile pictures going.
TEST_F(AccessibleNews, PhasesAreAnnounced) {
    PaintedWindow pw(5);
    QAccessibleInterface* canvas = canvas_interface(pw);
    const QString press = QAccessibleActionInterface::pressAction();
    news();
    act(find(canvas, QAccessible::Button, QString::fromUtf8(texts::start)), press);
    const auto dealt = news();
    EXPECT_TRUE(has(dealt, QAccessible::NameChanged, QAccessible::Button,
                    QString::fromUtf8(texts::answer)));

    act(find(canvas, QAccessible::Button, QString::fromUtf8(texts::answer)), press);
    const auto answering = news();
    EXPECT_TRUE(has(answering, QAccessible::NameChanged, QAccessible::Button,
                    QString::fromUtf8(texts::start)));
    EXPECT_TRUE(std::any_of(answering.begin(), answering.end(), [](const Heard& h) {
        return h.type == QAccessible::StateChanged && h.role == QAccessible::Button &&
               h.name == QString::fromUtf8(texts::start) && h.changed.disabled;
    }));
    EXPECT_TRUE(
        has(answering, QAccessible::ObjectShow, QAccessible::Graphic, QStringLiteral("题目图片")));
    const auto hidden = std::count_if(answering.begin(), answering.end(), [](const Heard& h) {
        return h.type == QAccessible::ObjectHide && h.role == QAccessible::Graphic;
    });
    EXPECT_EQ(hidden, 9);
}

// A new board size is announced as the list's new value, a Tab as the control that takes
// the focus, and the preface's check box its checked state.
TEST_F(AccessibleNews, ValueFocusAndStateAreAnnounced) {
    PaintedWindow pw(5);
    QAccessibleInterface* canvas = canvas_interface(pw);
    news();
    act(a11y_testing::of_role(canvas, QAccessible::ComboBox).at(0),
        QAccessibleActionInterface::showMenuAction());
    pw.w.choose_item(1);
    const auto picked = news();
    EXPECT_TRUE(std::any_of(picked.begin(), picked.end(), [](const Heard& h) {
        return h.type == QAccessible::ValueChanged && h.role == QAccessible::ComboBox &&
               h.value == QStringLiteral("4x4");
    }));
    EXPECT_EQ(std::count_if(picked.begin(), picked.end(),
                            [](const Heard& h) { return h.type == QAccessible::ObjectShow; }),
              7);  // tiles 10 to 16

    pw.frame.activateWindow();
    pw.canvas().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pw.canvas().hasFocus(); }));
    news();
    QTest::keyClick(&pw.canvas(), Qt::Key_Tab);
    const auto tabbed = news();
    EXPECT_TRUE(
        has(tabbed, QAccessible::Focus, QAccessible::Button, QString::fromUtf8(texts::start)));
    ASSERT_NE(canvas->focusChild(), nullptr);
    EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name), QString::fromUtf8(texts::start));

    PaintedWindow preface(1);
    canvas_interface(preface);
    news();
    preface[names::agreement].set_checked(false);
    const auto unchecked = news();
    EXPECT_TRUE(std::any_of(unchecked.begin(), unchecked.end(), [](const Heard& h) {
        return h.type == QAccessible::StateChanged && h.role == QAccessible::CheckBox &&
               h.changed.checked;
    }));
}

}  // namespace
