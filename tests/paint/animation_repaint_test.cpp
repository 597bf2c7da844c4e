// What the running fingerprint animation repaints: the canvas's paint events are recorded
// while the panel shows and nothing else changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QTest>

#include "names/controls.h"
#include "painted_window.h"

namespace {

using paint_testing::PaintedWindow;

// Collects the region of every paint event the canvas receives.
class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<QRegion> regions;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

// With the panel shown and its countdown stopped, the animation repaints the fingerprint's
// box again and again, and nothing outside it.
TEST(AnimationRepaint, OnlyTheFingerprintsBox) {
    PaintedWindow pw(1);
    ASSERT_TRUE(pw[names::preface_panel].visible());
    pw[names::preface_clock].set_timer_period(0);
    QApplication::processEvents();  // the first full paint
    PaintRecorder recorder(pw.canvas());

    QElapsedTimer clock;
    clock.start();
    while (recorder.regions.size() < 5 && clock.elapsed() < 3000) QTest::qWait(10);

    const QRect box = pw.rect("点击进入");
    ASSERT_GE(recorder.regions.size(), 5u) << "the animation repainted too seldom";
    for (const QRegion& region : recorder.regions) {
        EXPECT_TRUE(box.contains(region.boundingRect()))
            << "repainted " << region.boundingRect().x() << "," << region.boundingRect().y() << " "
            << region.boundingRect().width() << "x" << region.boundingRect().height();
    }
}

}  // namespace
