// The canvas through Qt's accessibility interfaces: which controls a screen reader finds,
// with what role, name, state and place, and what their actions do to the game.
#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "accessible_tree.h"
#include "names/controls.h"
#include "names/texts.h"
#include "painted_window.h"

namespace {

using a11y_testing::act;
using a11y_testing::canvas_interface;
using a11y_testing::children;
using a11y_testing::find;
using a11y_testing::of_role;
using paint_testing::PaintedWindow;

QString tile(int i) {
    return QStringLiteral("第%1格").arg(i);
}

std::vector<QString> names(const std::vector<QAccessibleInterface*>& list) {
    std::vector<QString> out;
    for (QAccessibleInterface* c : list) out.push_back(c->text(QAccessible::Name));
    return out;
}

// The board at start: nine empty tile pictures, the empty verdict, the size list with its
// current item and the button, in reading order; nothing hidden or covered is listed.
TEST(AccessibleCanvas, BoardAtStart) {
    PaintedWindow pw(5);
    QAccessibleInterface* canvas = canvas_interface(pw);
    ASSERT_NE(canvas, nullptr);

    QAccessibleInterface* start =
        find(canvas, QAccessible::Button, QString::fromUtf8(texts::start));
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->state().disabled);
    EXPECT_TRUE(start->state().focusable);
    EXPECT_TRUE(start->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    const auto lists = of_role(canvas, QAccessible::ComboBox);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->text(QAccessible::Name), QStringLiteral("3x3"));
    EXPECT_EQ(lists[0]->text(QAccessible::Value), QStringLiteral("3x3"));
    EXPECT_EQ(lists[0]->text(QAccessible::Description), QStringLiteral("棋盘大小"));
    EXPECT_FALSE(lists[0]->state().expanded);

    QAccessibleInterface* verdict = a11y_testing::verdict(canvas);
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->text(QAccessible::Name), QString());

    // Read as seen: the tiles row by row, then the panel below from left to right. Covered
    // labels, the hidden question and the hidden preface are not listed.
    std::vector<QString> seen;
    for (int i = 1; i <= 9; ++i) seen.push_back(tile(i));
    seen.insert(seen.end(), {QString(), QStringLiteral("3x3"), QString::fromUtf8(texts::start)});
    EXPECT_EQ(names(children(canvas)), seen);
    EXPECT_EQ(of_role(canvas, QAccessible::Graphic).size(), 9u);
}

// Every child knows its parent and index, lies where the canvas shows it on the screen,
// and is what the canvas finds at its centre.
TEST(AccessibleCanvas, ChildrenLieWhereTheyShow) {
    PaintedWindow pw(5);
    QAccessibleInterface* canvas = canvas_interface(pw);
    const auto list = children(canvas);
    ASSERT_FALSE(list.empty());
    for (std::size_t i = 0; i < list.size(); ++i) {
        QAccessibleInterface* c = list[i];
        EXPECT_EQ(c->parent(), canvas);
        EXPECT_EQ(canvas->indexOfChild(c), static_cast<int>(i));
        EXPECT_EQ(canvas->childAt(c->rect().center().x(), c->rect().center().y()), c)
            << c->text(QAccessible::Name).toStdString();
    }
    const QRect start = pw.rect(texts::start);
    EXPECT_EQ(find(canvas, QAccessible::Button, QString::fromUtf8(texts::start))->rect(),
              QRect(pw.canvas().mapToGlobal(start.topLeft()), start.size()));
    EXPECT_EQ(canvas->childAt(-100, -100), nullptr);
}

// The preface panel covers the board: the reader finds its countdown, heading, text,
// agreement box (checked) and fingerprint, and nothing beneath; pressing the fingerprint
// dismisses the panel and the board is listed again.
TEST(AccessibleCanvas, PrefaceCoversTheBoard) {
    PaintedWindow pw(1);
    QAccessibleInterface* canvas = canvas_interface(pw);
    // The countdown runs on its own clock: read what it says now.
    const QString countdown = QString::fromStdString(pw[names::countdown].caption());
    EXPECT_NE(find(canvas, QAccessible::StaticText, countdown), nullptr);
    QAccessibleInterface* agree =
        find(canvas, QAccessible::CheckBox, QStringLiteral("已阅读并同意"));
    ASSERT_NE(agree, nullptr);
    EXPECT_TRUE(agree->state().checkable);
    EXPECT_TRUE(agree->state().checked);
    pw[names::agreement].set_checked(false);
    EXPECT_FALSE(agree->state().checked);
    pw[names::agreement].set_checked(true);

    // Nothing of the board beneath, nor the logo and signature that show only on hover,
    // nor the area that only watches the pointer.
    const std::vector<QString> seen = {
        countdown, QStringLiteral("前言"),
        QStringLiteral(
            "少儿成长；专注教育 业余作品；绝无病毒 欢迎转载；免费使用 版权所有；翻版必究"),
        QStringLiteral("已阅读并同意"), QStringLiteral("指纹")};
    EXPECT_EQ(names(children(canvas)), seen);
    pw[names::logo].set_visible(true);
    EXPECT_NE(find(canvas, QAccessible::Graphic, QStringLiteral("标志")), nullptr);
    pw[names::logo].set_visible(false);

    act(find(canvas, QAccessible::Button, QStringLiteral("指纹")),
        QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(pw[names::preface_panel].visible());
    EXPECT_NE(find(canvas, QAccessible::Button, QString::fromUtf8(texts::start)), nullptr);
    EXPECT_EQ(of_role(canvas, QAccessible::CheckBox).size(), 0u);
    EXPECT_TRUE(agree->state().invisible);
}

// A whole turn played through the actions alone: the button's caption and state follow
// the phase, the question picture appears, bare tiles become buttons, and a press on one
// shows the verdict, right or wrong.
TEST(AccessibleCanvas, TurnPlayedThroughActions) {
    for (const bool right : {true, false}) {
        PaintedWindow pw(5);
        QAccessibleInterface* canvas = canvas_interface(pw);
        const QString press = QAccessibleActionInterface::pressAction();
        act(find(canvas, QAccessible::Button, QString::fromUtf8(texts::start)), press);
        QAccessibleInterface* answer =
            find(canvas, QAccessible::Button, QString::fromUtf8(texts::answer));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(of_role(canvas, QAccessible::Graphic).size(), 9u);

        act(answer, press);
        QAccessibleInterface* start =
            find(canvas, QAccessible::Button, QString::fromUtf8(texts::start));
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->state().disabled);
        EXPECT_TRUE(start->actionInterface()->actionNames().isEmpty());
        QAccessibleInterface* question =
            find(canvas, QAccessible::Graphic, QStringLiteral("题目图片"));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->rect().size(), QSize(100, 100));

        const ui::Text asked = pw[names::question_text].caption();
        int guess = 0;
        for (int i = 1; i <= 9 && guess == 0; ++i) {
            if ((pw["文字" + std::to_string(i)].tag() == asked) == right) guess = i;
        }
        ASSERT_NE(guess, 0);
        act(find(canvas, QAccessible::Button, tile(guess)), press);
        EXPECT_EQ(a11y_testing::verdict(canvas)->text(QAccessible::Name),
                  right ? QString::fromUtf8(texts::right) : QString::fromUtf8(texts::wrong));
        EXPECT_FALSE(start->state().disabled);
        // The revealed tile is a picture again.
        EXPECT_NE(find(canvas, QAccessible::Graphic, tile(guess)), nullptr);
    }
}

// The list's action opens the drop-down; a pick shows as the list's new name and value,
// and a bigger board lists more tiles.
TEST(AccessibleCanvas, SizeListOpensAndShowsThePick) {
    PaintedWindow pw(5);
    QAccessibleInterface* canvas = canvas_interface(pw);
    QAccessibleInterface* list = of_role(canvas, QAccessible::ComboBox).at(0);
    act(list, QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(list->state().expanded);
    EXPECT_TRUE(pw.canvas().popup().isVisible());
    pw.w.choose_item(2);
    QApplication::processEvents();
    EXPECT_FALSE(list->state().expanded);
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("5x5"));
    EXPECT_EQ(of_role(canvas, QAccessible::Graphic).size(), 25u);
}

// The list's items are its children: named, the current one selected, shown while the
// list is open; the list's one action closes it again, and an item's press picks it.
TEST(AccessibleCanvas, SizeListItemsAreItsChildren) {
    PaintedWindow pw(5);
    QAccessibleInterface* canvas = canvas_interface(pw);
    QAccessibleInterface* list = of_role(canvas, QAccessible::ComboBox).at(0);
    ASSERT_EQ(list->childCount(), 4);
    std::vector<QString> items;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->parent(), list);
        EXPECT_EQ(list->indexOfChild(item), i);
        EXPECT_EQ(item->state().selected, i == 0) << i;
        EXPECT_TRUE(item->state().invisible) << "the list is closed";
        items.push_back(item->text(QAccessible::Name));
    }
    EXPECT_EQ(items, (std::vector<QString>{"3x3", "4x4", "5x5", "6x6"}));

    EXPECT_TRUE(list->child(0)->rect().isEmpty()) << "a closed list's items lie nowhere";
    act(list, QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(list->state().expanded);
    EXPECT_FALSE(list->child(1)->state().invisible);
    // Each item lies over the row the popup draws for it, one under the other.
    const QRect popup = pw.canvas().popup().geometry();
    for (int i = 0; i < list->childCount(); ++i) {
        const QRect row = list->child(i)->rect();
        EXPECT_TRUE(popup.contains(row)) << i << " at " << row.y() << " in " << popup.y();
        EXPECT_EQ(row.height(), pw.canvas().popup().row_height()) << i;
        if (i > 0) {
            EXPECT_EQ(row.top(), list->child(i - 1)->rect().bottom() + 1) << i;
        }
    }
    act(list, QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(list->state().expanded) << "the action closes the open list";
    EXPECT_FALSE(pw.canvas().popup().isVisible());

    act(list->child(3), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("6x6"));
    EXPECT_TRUE(list->child(3)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_FALSE(list->state().expanded) << "the pick closes the list";
    EXPECT_EQ(of_role(canvas, QAccessible::Graphic).size(), 36u);
}

// An action returns at once, and its click runs once the event loop is free: toggling the
// agreement box through its action asks the exit question only after the action has
// returned. While the question is open its handler is running, so a press of the
// fingerprint through its action dismisses nothing; answered No, the panel stays, and the
// fingerprint's action dismisses it.
TEST(AccessibleCanvas, ActionsWaitForTheRunningHandler) {
    PaintedWindow pw(1);
    QAccessibleInterface* canvas = canvas_interface(pw);
    QAccessibleInterface* agree =
        find(canvas, QAccessible::CheckBox, QStringLiteral("已阅读并同意"));
    QAccessibleInterface* fingerprint = find(canvas, QAccessible::Button, QStringLiteral("指纹"));
    ASSERT_NE(agree, nullptr);
    ASSERT_NE(fingerprint, nullptr);

    agree->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the action waited for the answer";
    EXPECT_TRUE(pw[names::agreement].checked()) << "the click has not run yet";

    bool answered = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || answered) return;
        answered = true;
        EXPECT_FALSE(pw[names::agreement].checked()) << "asked while unchecked";
        fingerprint->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
        EXPECT_TRUE(pw[names::preface_panel].visible()) << "not dismissed while asking";
        box->button(QMessageBox::No)->click();
    });
    watch.start(10);
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    watch.stop();
    ASSERT_TRUE(answered) << "the question was asked";
    QApplication::processEvents();
    EXPECT_TRUE(pw[names::agreement].checked());
    EXPECT_TRUE(pw[names::preface_panel].visible());

    act(fingerprint, QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(pw[names::preface_panel].visible());
}

}  // namespace
